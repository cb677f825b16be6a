// The demo window's showroom actions: comparing two designs and the shortlist, their
// shortcuts, their entries on the picture's context menu, the shortlist's files and the
// notice of what opening one skipped. The bands that show them are ShowroomBands.h.

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>

#include "decorview/PickerPages.h"
#include "decorview/ShowroomBands.h"
#include "decorview/WholeFile.h"
#include "decorview/decorviewU.h"
#include "platform/ui/Application.h"

namespace {

// How many skipped codes the notice names one by one.
constexpr int kNamedSkips = 20;

}  // namespace

// Dereferences MainI, Panel2 and showroom_ and fills pictureMenu_, so all four must exist before
// this is called. pickerPages_ is touched only when the focus callback runs.
void TForm1::CreateShowroomControls() {
    // The last callback places the quote column for a given height and returns the width it takes,
    // 0 while the quote is hidden.
    bands_ = std::make_unique<ShowroomBands>(
        *this, *MainI, *Panel2, *showroom_, [this] { pickerPages_->FocusActivePicker(); },
        [this](int clientHeight) { return PlaceQuoteColumn(clientHeight); });

    QAction* compare =
        AddAction(tr("Compare with..."), {QKeySequence(Qt::Key_C)}, [this] { CompareDesigns(); });
    // The action is not kept, as it gets no entry on the picture's menu below; Escape triggers it.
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
        // Worked out each time the menu opens, since the scene, the comparison and the shortlist
        // change between openings.
        compare->setEnabled(showroom_->HasScene() && !ComparingDesigns());
        save->setEnabled(!showroom_->Shortlist().empty());
    });
    connect(pictureMenu_, &QMenu::aboutToHide, this, [compare, save] {
        // A disabled QAction ignores its shortcut too. Left greyed after the menu closes, Compare
        // would not answer C until the menu was opened again at a better moment.
        compare->setEnabled(true);
        save->setEnabled(true);
    });

    // The dialogs are members holding functions, so another function can stand in for one, for
    // instance one that returns a fixed name. Both file dialogs return an empty string on cancel,
    // which their callers take as nothing to do.
    AskShortlistSaveName = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, tr("Save shortlist as"), suggested,
                                            tr("Shortlists (*.txt);;All files (*)"));
    };
    AskShortlistOpenName = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, tr("Open shortlist"), QString(),
                                            tr("Shortlists (*.txt);;All files (*)"));
    };
    ShowNotice = [](QWidget* parent, const QString& text) {
        // The title is read when the notice is shown, so a title set after this setup still
        // appears.
        QMessageBox::information(parent, QString::fromStdString(ApplicationTitle()), text);
    };
}

// ---- two designs compared

void TForm1::CompareDesigns() {
    showroom_->CompareDesigns();
}

void TForm1::EndCompareDesigns() {
    showroom_->EndCompareDesigns();
}

bool TForm1::ComparingDesigns() const {
    return showroom_->ComparingDesigns();
}

// Valid only once CreateShowroomControls has made bands_; the same holds for CompareB and
// ShortlistS.
int TForm1::CompareDivider() const {
    return bands_->Divider();
}

CompareBar& TForm1::CompareB() {
    return bands_->Bar();
}

// ---- the shortlist

void TForm1::AddToShortlist() {
    showroom_->AddToShortlist();
}

void TForm1::ShowShortlisted(int index) {
    showroom_->ShowShortlisted(index);
}

void TForm1::RemoveFromShortlist(int index) {
    showroom_->RemoveFromShortlist(index);
}

ShortlistStrip& TForm1::ShortlistS() {
    return bands_->Strip();
}

void TForm1::SaveShortlistAs() {
    if (showroom_->Shortlist().empty()) {
        return;
    }
    const QString fileName = AskShortlistSaveName(this, "shortlist.txt");
    if (fileName.isEmpty()) {
        return;
    }
    // The text is made after the dialog has closed, so a cancelled save does no work.
    const std::string text = showroom::ShortlistText(showroom_->ShortlistToSave());
    SaveWholeFile(fileName, QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                  "the shortlist");
}

void TForm1::OpenShortlistAsked() {
    const QString fileName = AskShortlistOpenName(this);
    if (!fileName.isEmpty()) {
        OpenShortlist(fileName.toStdString());
    }
}

// The showroom reads the file and reports what did not fit; this method only turns that report
// into a notice. Both kinds of note can arise from one file and then share a single message box.
void TForm1::OpenShortlist(const std::string& fileName) {
    const showroom::ShortlistOpening opening = showroom_->OpenShortlist(fileName);
    QStringList notes;
    // A shortlist from another library is still opened; the note only tells the user, and codes
    // that fit nothing here are listed separately below.
    if (!opening.otherLibrary.empty()) {
        notes << tr("The shortlist %1 was made in the library \"%2\", not in \"%3\".")
                     .arg(QString::fromStdString(fileName),
                          QString::fromStdString(opening.otherLibrary),
                          QString::fromStdString(showroom_->LibraryName()));
    }
    if (!opening.skipped.empty()) {
        QStringList skipped;
        for (const std::string& code : opening.skipped) {
            skipped << QString::fromStdString(code);
        }
        QStringList named = skipped.mid(0, kNamedSkips);
        // The count covers what mid left out: 25 skipped codes give 20 names and "and 5 more",
        // while 20 or fewer are listed in full.
        if (skipped.size() > kNamedSkips) {
            named << tr("and %1 more").arg(skipped.size() - kNamedSkips);
        }
        notes << tr("These codes name no design of this scene and were skipped:") + "\n" +
                     named.join("\n");
    }
    // A file that opens with nothing to report shows no box at all.
    if (!notes.isEmpty()) {
        ShowNotice(this, notes.join("\n\n"));
    }
}
