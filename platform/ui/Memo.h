#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

enum class TAlignment { LeftJustify, RightJustify, Center };

// A multi-line text box. (The command runner gives it to a child as a standard handle
// through its own adapter, cmdprobe/MemoOutput.h.)
class TMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TMemo(QWidget* parent = nullptr);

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
    TAlignment alignment_ = TAlignment::LeftJustify;
};
