#pragma once

#include <string_view>

#include "platform/launch/Handle.h"

class TMemo;

// The memo as a child's standard handle, where the build's set-up places the memo's window
// handle: what the child writes there is appended to the memo's text once the child has
// ended, on a line of its own. The memo must outlive the adapter, and the adapter every use
// of its handle.
class MemoOutput : public win32::OutputSink {
  public:
    explicit MemoOutput(TMemo& memo) : memo_(memo) {}

    win32::HANDLE Handle() { return win32::HANDLE::FromSink(*this); }
    void Append(std::string_view text) override;

  private:
    TMemo& memo_;
};
