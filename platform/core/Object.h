#pragma once

// Common base of the objects a resource decodes to (a bitmap, a list of text lines), so
// that a holder can keep any of them and a reader can ask which one it got.
class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};
