// The demo window's quote: the column beside the pickers that draws the showroom's quote of
// the design on show (QuotePanel.h), shown when a library with product data opens, hidden
// and shown by Q and the picture's context menu, and its "Copy quote".

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "decorview/QuotePanel.h"
#include "decorview/ShowroomBands.h"
#include "decorview/WindowLayout.h"
#include "decorview/decorviewU.h"

void TForm1::CreateQuotePanel() {
    quotePanel_ = new QuotePanel(this, *showroom_);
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
    quotePanel_->Refresh();
    bands_->Arrange();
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

int TForm1::PlaceQuoteColumn(int clientHeight) {
    if (!QuoteShown()) {
        return 0;
    }
    quotePanel_->setGeometry(layout::kClientWidth, 0, QuotePanel::kWidth, clientHeight);
    return QuotePanel::kWidth;
}
