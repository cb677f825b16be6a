#include "platform/ui/Memo.h"

#include <QTextCursor>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::AppendText(std::string_view text) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const QString existing = toPlainText();
    if (!existing.isEmpty() && !existing.endsWith(QLatin1Char('\n'))) {
        cursor.insertText(QStringLiteral("\n"));
    }
    cursor.insertText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}
