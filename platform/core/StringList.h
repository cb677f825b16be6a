#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

class TStream;

// A list of 8-bit text lines, kept in the order added; duplicates allowed.
class TStringList : public TObject {
  public:
    int Count() const { return static_cast<int>(lines_.size()); }
    // EListError "List index out of bounds (i)" outside 0 .. Count - 1.
    const std::string& Get(int index) const;
    const std::string& operator[](int index) const { return Get(index); }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Clear() { lines_.clear(); }

    // Splits text into lines: a line ends at CR, LF or a CR LF pair; a zero byte ends the
    // text; a last line without a line end is kept; a final line end adds no empty line.
    // Bytes are taken as they are.
    void SetText(std::string_view text);
    // SetText of everything from the stream's position to its end.
    void LoadFromStream(TStream& stream);

  private:
    std::vector<std::string> lines_;
};
