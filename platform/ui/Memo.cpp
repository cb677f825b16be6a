/*
 * Adapts Qt's plain text editor to a line-based memo. Text arrives either whole, through SetLines,
 * or piece by piece, through AppendText, and Lines reads it back one entry per text block.
 * Appended bytes are decoded in the locale's character set, while SetLines and Lines use UTF-8.
 */
#include "platform/ui/Memo.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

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
    // Reached for LeftJustify and for a value outside the enumeration.
    return Qt::AlignLeft;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Like any memo that asks for none, it shows no scroll bars: a one-line caption memo
    // must not grow an arrow beside its text.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMemo::AppendText(std::string_view text) {
    // A separate cursor puts the text at the end wherever the user's caret stands.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const QString existing = toPlainText();
    // Each call starts on a fresh line without leaving a blank one: "cd" after either "ab" or
    // "ab\n" gives the lines "ab" and "cd".
    if (!existing.isEmpty() && !existing.endsWith(QLatin1Char('\n'))) {
        cursor.insertText(QStringLiteral("\n"));
    }
    cursor.insertText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    // A Qt document has at least one block, so an empty memo yields one empty string, not an empty
    // vector.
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
    setPlainText(text.join(QLatin1Char('\n')));
}

void TMemo::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    // Starts from the current option so that only the alignment changes and settings such as
    // wrapping stay.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(ToQtAlignment(alignment));
    document()->setDefaultTextOption(option);
}

void TMemo::SetBorder(bool border) {
    setFrameStyle(border ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
}

void TMemo::SetColor(TColor color) {
    QPalette colours = palette();
    // Base is the palette role behind text in entry widgets; Window would not colour this area.
    colours.setColor(QPalette::Base, ToQColor(color));
    setPalette(colours);
}

void TMemo::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}
