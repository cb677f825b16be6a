#pragma once

#include <QTextEdit>
#include <string>
#include <vector>

#include "platform/Color.h"

enum class TAlignment { LeftJustify, RightJustify, Center };

// Lines of plain text in a box; here only ever shown, never edited.
class TMemo : public QTextEdit {
    Q_OBJECT

  public:
    explicit TMemo(QWidget* parent = nullptr);

    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    void SetAlignment(TAlignment alignment);
    void SetBorder(bool border);
    void SetColor(TColor color);
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    void SetBounds(int left, int top, int width, int height);

  private:
    TAlignment alignment_ = TAlignment::LeftJustify;
};
