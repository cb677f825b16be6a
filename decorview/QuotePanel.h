#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "quote/Quote.h"
#include "showroom/ShowroomListener.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace showroom {
class Showroom;
}

// The quote of the design on show, as the window shows it beside the pickers: one row per
// surface given a finish (its finish and product code, area, quantity and amount), then the
// subtotal, tax and total. Areas and amounts follow the widget's locale (Qt's), the
// currency the library's; each finish with a product page links to it. "Copy quote" is
// forwarded to the window, which puts the same rows on the clipboard as text. It draws the
// quote the showroom keeps of the design on show (Showroom::CurrentQuote), or why the
// library's product data cannot be read, whenever that changes and while it shows.
class QuotePanel : public QWidget, public showroom::ShowroomListener {
    Q_OBJECT

  public:
    static constexpr int kWidth = 300;

    QuotePanel(QWidget* parent, const showroom::Showroom& room);

    // Draws what the showroom holds now; hidden, it waits until it shows again.
    void Refresh();
    void QuoteChanged() override;

    // The rows as text, one a line, as "Copy quote" copies them and screen readers read them.
    const QString& Text() const { return text_; }
    QPushButton& CopyButton() { return *copy_; }
    QTextBrowser& Table() { return *table_; }

    // The user asked for the quote as text.
    std::function<void()> OnCopy;

  private:
    void Show(const quote::Quote& quote, const std::string& designCode);
    // A library whose product data cannot be read: the panel says why instead.
    void ShowProblem(const std::string& message);
    void Present(const QString& html, const QString& text);

    const showroom::Showroom& room_;

    QLabel* title_ = nullptr;
    QTextBrowser* table_ = nullptr;
    QPushButton* copy_ = nullptr;
    QString text_;
};
