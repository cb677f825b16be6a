#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "quote/Quote.h"

class QLabel;
class QPushButton;
class QTextBrowser;

// The quote of the design on show, as the window shows it beside the pickers: one row per
// surface given a finish (its finish and product code, area, quantity and amount), then the
// subtotal, tax and total. Areas and amounts follow the widget's locale (Qt's), the
// currency the library's; each finish with a product page links to it. "Copy quote" puts
// the same rows on the clipboard as text. It shows what it is given; the window hands it
// the quote of each design it shows (scene/LibraryQuote.h).
class QuotePanel : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = 300;

    explicit QuotePanel(QWidget* parent);

    void Show(const quote::Quote& quote, const std::string& designCode);
    // A library whose product data cannot be read: the panel says why instead.
    void ShowProblem(const std::string& message);

    // The rows as text, one a line, as "Copy quote" copies them and screen readers read them.
    const QString& Text() const { return text_; }
    QPushButton& CopyButton() { return *copy_; }
    QTextBrowser& Table() { return *table_; }

    // The user asked for the quote as text.
    std::function<void()> OnCopy;

  private:
    void Present(const QString& html, const QString& text);

    QLabel* title_ = nullptr;
    QTextBrowser* table_ = nullptr;
    QPushButton* copy_ = nullptr;
    QString text_;
};
