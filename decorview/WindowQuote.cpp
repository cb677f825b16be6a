// The demo window's quote: the panel beside the pickers that prices the design on show from
// the library's product data (scene/LibraryQuote.h), shown when a library with product data
// opens, hidden and shown by Q and the picture's context menu, and its "Copy quote".

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "decorview/QuotePanel.h"
#include "decorview/WindowLayout.h"
#include "decorview/decorviewU.h"
#include "platform/core/Exception.h"
#include "scene/LibraryQuote.h"

void TForm1::CreateQuotePanel() {
    quotePanel_ = new QuotePanel(this);
    quotePanel_->hide();
    quotePanel_->OnCopy = [this] { CopyQuote(); };
    QAction* show = AddAction(tr("Show quote"), {QKeySequence(Qt::Key_Q)},
                              [this] { ShowQuote(!QuoteShown()); });
    pictureMenu_->addAction(show);
    connect(pictureMenu_, &QMenu::aboutToShow, this,
            [this, show] { show->setText(QuoteShown() ? tr("Hide quote") : tr("Show quote")); });
}

void TForm1::ShowQuote(bool shown) {
    quotePanel_->setVisible(shown);
    QuoteFollowDesign();
    ArrangeBands();
}

bool TForm1::QuoteShown() const {
    return quotePanel_ != nullptr && !quotePanel_->isHidden();
}

QuotePanel& TForm1::QuoteP() {
    return *quotePanel_;
}

void TForm1::CopyQuote() {
    QApplication::clipboard()->setText(quotePanel_->Text());
}

int TForm1::QuoteColumnWidth() const {
    return QuoteShown() ? QuotePanel::kWidth : 0;
}

void TForm1::PlaceQuotePanel(int height) {
    if (QuoteShown()) {
        quotePanel_->setGeometry(layout::kClientWidth, 0, QuotePanel::kWidth, height);
    }
}

void TForm1::ReadProducts() {
    products_.reset();
    productsProblem_.clear();
    try {
        products_ = scene::ReadLibraryProducts(*Library);
    } catch (const Exception& e) {
        // The pictures are still worth showing: the panel says what is wrong with the prices.
        productsProblem_ = e.Message();
    }
}

void TForm1::QuoteFollowDesign() {
    if (!QuoteShown() || !session_) {
        return;
    }
    if (!productsProblem_.empty()) {
        quotePanel_->ShowProblem(productsProblem_);
        return;
    }
    quotePanel_->Show(
        scene::DesignQuote(description_, products_ ? &*products_ : nullptr, CurrentDesign()),
        CurrentDesignCode());
}
