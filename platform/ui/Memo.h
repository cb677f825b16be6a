#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/launch/Handle.h"

enum class TAlignment { LeftJustify, RightJustify, Center };

// A multi-line text box. Its handle can be given to a child as a standard handle: what
// the child writes there is appended to the text once the child has ended, on a line of
// its own.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TMemo(QWidget* parent = nullptr);

    win32::HANDLE Handle() { return win32::HANDLE::FromSink(sink_); }

    // Appends 8-bit text, read in the locale's character set.
    void AppendText(std::string_view text);

    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    // How every line sits between the memo's edges.
    void SetAlignment(TAlignment alignment);
    TAlignment Alignment() const { return alignment_; }
    void SetBorder(bool border);
    void SetColor(TColor color);
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    void SetBounds(int left, int top, int width, int height);

  private:
    class MemoSink : public win32::OutputSink {
      public:
        explicit MemoSink(TMemo& memo) : memo_(memo) {}
        void Append(std::string_view text) override { memo_.AppendText(text); }

      private:
        TMemo& memo_;
    };

    MemoSink sink_{*this};
    TAlignment alignment_ = TAlignment::LeftJustify;
};
