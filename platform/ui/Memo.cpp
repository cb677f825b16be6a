#include "platform/ui/Memo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/ui/SystemColors.h"

namespace {

Qt::Alignment ToQtAlignment(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::RightJustify:
            return Qt::AlignRight;
        case TAlignment::Center:
            return Qt::AlignHCenter;
        case TAlignment::LeftJustify:
            break;
    }
    return Qt::AlignLeft;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A one-line memo of a small dialog has room for its text only.
    document()->setDocumentMargin(1);
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines.push_back(block.text().toStdString());
    }
    return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text << QString::fromStdString(line);
    }
    setPlainText(text.join('\n'));
    SetAlignment(alignment_);
}

void TMemo::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(ToQtAlignment(alignment));
    cursor.mergeBlockFormat(format);
}

void TMemo::SetBorder(bool border) {
    setFrameStyle(border ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
}

void TMemo::SetColor(TColor color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(color));
    setPalette(colours);
}

void TMemo::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}
