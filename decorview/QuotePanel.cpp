/*
 * Draws the showroom's quote as an HTML table and keeps the same rows as plain text. A change of
 * quote leads through Refresh, which picks the quote or the reason there is none, to Present, the
 * one place where table and text are replaced. Copying is left to whoever sets OnCopy.
 */
#include "decorview/QuotePanel.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "decorview/QuoteRows.h"
#include "showroom/Showroom.h"

namespace {

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

}  // namespace

QuotePanel::QuotePanel(QWidget* parent, const showroom::Showroom& room)
    : QWidget(parent), room_(room) {
    setAccessibleName(tr("Quote"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    title_ = new QLabel(tr("Quote"), this);
    table_ = new QTextBrowser(this);
    // Links to product pages open in the system's browser; otherwise the table would try to load
    // them in place of the quote.
    table_->setOpenExternalLinks(true);
    table_->setAccessibleName(tr("Quote of the design on show"));
    copy_ = new QPushButton(tr("Copy quote"), this);
    copy_->setAccessibleName(tr("Copy quote"));
    copy_->setAccessibleDescription(tr("Puts the quote on the clipboard as text"));
    column->addWidget(title_);
    column->addWidget(table_, 1);
    column->addWidget(copy_);
    // OnCopy is looked up at the click, so it may be set after construction or left empty.
    connect(copy_, &QPushButton::clicked, this, [this] {
        if (OnCopy) {
            OnCopy();
        }
    });
}

void QuotePanel::Refresh() {
    // A hidden panel keeps its old rows, and showing it draws nothing by itself: call Refresh once
    // it is shown.
    if (isHidden() || !room_.HasScene()) {
        return;
    }
    if (!room_.ProductsProblem().empty()) {
        ShowProblem(room_.ProductsProblem());
        return;
    }
    Show(room_.CurrentQuote(), room_.CurrentCode());
}

void QuotePanel::QuoteChanged() {
    Refresh();
}

void QuotePanel::Show(const quote::Quote& quote, const std::string& designCode) {
    QString html = QStringLiteral("<table width='100%' cellspacing='2'>");
    QString text = tr("Quote of design %1").arg(QString::fromStdString(designCode)) + "\n";
    // This line stands in for the surfaces only. QuoteRows still returns a total for a quote
    // without lines, so the loop below adds it.
    if (quote.lines.empty()) {
        html += "<tr><td>" + Escaped(tr("Every surface as pictured")) + "</td></tr>";
        text += tr("Every surface as pictured") + "\n";
    }
    for (const QuoteRow& row : QuoteRows(quote, locale())) {
        const QString bold = row.sum ? "<b>" : "";
        const QString unbold = row.sum ? "</b>" : "";
        QString item = "<b>" + Escaped(row.surface) + "</b>";
        if (!row.finish.isEmpty()) {
            const QString finish = Escaped(row.finish);
            item += "<br>" + (row.link.isEmpty()
                                  ? finish
                                  : "<a href='" + Escaped(row.link) + "'>" + finish + "</a>");
        }
        if (!row.detail.isEmpty()) {
            item += "<br><small>" + Escaped(row.detail) + "</small>";
        }
        html += "<tr><td>" + item + "</td><td align='right'>" + bold + Escaped(row.amount) +
                unbold + "</td></tr>";
        text += row.Text() + "\n";
    }
    Present(html + "</table>", text);
}

// The message replaces the text as well, so Text() never returns the rows of an earlier quote
// beside it.
void QuotePanel::ShowProblem(const std::string& message) {
    const QString text = tr("No quote: %1").arg(QString::fromStdString(message));
    Present("<p>" + text.toHtmlEscaped() + "</p>", text + "\n");
}

void QuotePanel::Present(const QString& html, const QString& text) {
    text_ = text;
    table_->setHtml(html);
    table_->setAccessibleDescription(text);
}
