// The demo window's showroom controls: the bar of a comparison of two designs and the
// shortlist's strip, which take room under the picture only while they show, their
// shortcuts and their entries on the picture's context menu.

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "decorview/DesignCompare.h"
#include "decorview/ShortlistStrip.h"
#include "decorview/WindowLayout.h"
#include "decorview/decorviewU.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionReport.h"

void TForm1::CreateShowroomControls() {
    compare_ = new DesignCompare(*MainI, *this);
    shortlistStrip_ = new ShortlistStrip(this);
    shortlistStrip_->OnChoose = [this](int index) {
        RunGuarded([this, index] { ShowShortlisted(index); });
    };
    shortlistStrip_->OnRemove = [this](int index) { RemoveFromShortlist(index); };

    QAction* compare =
        AddAction(tr("Compare with..."), {QKeySequence(Qt::Key_C)}, [this] { CompareDesigns(); });
    AddAction(tr("End comparison"), {QKeySequence(Qt::Key_Escape)},
              [this] { EndCompareDesigns(); });
    QAction* add = AddAction(tr("Add to shortlist"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
                             [this] { AddToShortlist(); });
    QAction* save = AddAction(tr("Save shortlist as..."), {}, [this] { SaveShortlistAs(); });
    QAction* open = AddAction(tr("Open shortlist..."), {}, [this] { OpenShortlistAsked(); });
    pictureMenu_->addSeparator();
    pictureMenu_->addAction(compare);
    pictureMenu_->addAction(add);
    pictureMenu_->addAction(save);
    pictureMenu_->addAction(open);
    // Greyed in the menu when they would do nothing; their shortcuts stay, as the handlers
    // look for themselves.
    connect(pictureMenu_, &QMenu::aboutToShow, this, [this, compare, save] {
        compare->setEnabled(session_ != nullptr && !ComparingDesigns());
        save->setEnabled(!shortlist_.empty());
    });
    connect(pictureMenu_, &QMenu::aboutToHide, this, [compare, save] {
        compare->setEnabled(true);
        save->setEnabled(true);
    });

    AskShortlistSaveName = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, tr("Save shortlist as"), suggested,
                                            tr("Shortlists (*.txt);;All files (*)"));
    };
    AskShortlistOpenName = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, tr("Open shortlist"), QString(),
                                            tr("Shortlists (*.txt);;All files (*)"));
    };
    ShowNotice = [](QWidget* parent, const QString& text) {
        QMessageBox::information(parent, QString::fromStdString(ApplicationTitle()), text);
    };
}

// After the layout's own controls: the shortlist, then the divider's bar.
void TForm1::AppendShowroomTabOrder(QWidget* last) {
    if (shortlistStrip_ == nullptr) {
        return;
    }
    setTabOrder(last, shortlistStrip_);
    setTabOrder(shortlistStrip_, &compare_->Bar());
}

void TForm1::ArrangeBands() {
    int top = layout::kImageP.height;
    QWidget* const bands[] = {&compare_->Bar(), shortlistStrip_};
    for (QWidget* band : bands) {
        if (!band->isHidden()) {
            const int height =
                band == shortlistStrip_ ? ShortlistStrip::kHeight : CompareBar::kHeight;
            band->setGeometry(0, top, layout::kClientWidth, height);
            top += height;
        }
    }
    Panel2->move(layout::kPanel2.left, top);
    PlaceQuotePanel(top + layout::kPanel2.height);
    SetClientSize(layout::kClientWidth + QuoteColumnWidth(), top + layout::kPanel2.height);
}

void TForm1::ClearShowroom() {
    EndCompareDesigns();
    shortlist_.clear();
    shortlistStrip_->clear();
    shortlistStrip_->hide();
    ArrangeBands();
}
