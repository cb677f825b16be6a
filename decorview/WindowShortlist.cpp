// The shortlist in the demo window: the showroom's designs (showroom/Showroom.h) in a strip
// under the picture, saved and opened as showroom/ShortlistFile.h has it.

#include <QStringList>

#include "decorview/ShortlistStrip.h"
#include "decorview/WholeFile.h"
#include "decorview/decorviewU.h"
#include "platform/ui/pictures/BitmapImage.h"

namespace {

// How many skipped codes the notice names one by one.
constexpr int kNamedSkips = 20;

}  // namespace

void TForm1::AddToShortlist() {
    showroom_->AddToShortlist();
}

void TForm1::ShowShortlisted(int index) {
    showroom_->ShowShortlisted(index);
}

void TForm1::RemoveFromShortlist(int index) {
    showroom_->RemoveFromShortlist(index);
}

// Adds the design at the end of the strip, so strip rows and shortlist indexes stay in step.
void TForm1::ShortlistAppended(const TBitmap& picture, const std::string& code) {
    shortlistStrip_->Append(ToQImage(picture), code);
    // isHidden tells whether the strip itself was hidden; isVisible would also be false while the
    // whole window is not yet shown. The bands are laid out again only when the strip appears, not
    // for each further design.
    if (shortlistStrip_->isHidden()) {
        shortlistStrip_->show();
        ArrangeBands();
    }
}

void TForm1::ShortlistRemoved(int index) {
    shortlistStrip_->Remove(index);
    // Asks the showroom's list, not the strip, so the showroom must have dropped the design before
    // this is called; otherwise the last removal would leave an empty strip on show.
    if (showroom_->Shortlist().empty()) {
        shortlistStrip_->hide();
        ArrangeBands();
    }
}

void TForm1::ShortlistSelected(int index) {
    shortlistStrip_->setCurrentRow(index);
}

// Rebuilds the strip from nothing. The codes come from the showroom by index, so its shortlist
// must already hold the new designs in the order of pictures.
void TForm1::ShortlistReplaced(const std::vector<TBitmap>& pictures) {
    shortlistStrip_->clear();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        shortlistStrip_->Append(ToQImage(pictures[i]),
                                showroom_->ShortlistCode(static_cast<int>(i)));
    }
    shortlistStrip_->setVisible(!pictures.empty());
    ArrangeBands();
}

void TForm1::SaveShortlistAs() {
    if (showroom_->Shortlist().empty()) {
        return;
    }
    const QString fileName = AskShortlistSaveName(this, "shortlist.txt");
    if (fileName.isEmpty()) {
        return;
    }
    const std::string text = showroom::ShortlistText(showroom_->ShortlistToSave());
    WriteWholeFile(fileName, QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                   &EDecorView::CannotSaveShortlist);
}

void TForm1::OpenShortlistAsked() {
    const QString fileName = AskShortlistOpenName(this);
    if (!fileName.isEmpty()) {
        OpenShortlist(fileName.toStdString());
    }
}

void TForm1::OpenShortlist(const std::string& fileName) {
    const showroom::ShortlistOpening opening = showroom_->OpenShortlist(fileName);
    QStringList notes;
    if (!opening.otherLibrary.empty()) {
        // The three-argument arg fills all places in one pass, so a "%2" inside a file name is not
        // taken for a placeholder.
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
        // With 23 skipped codes the notice names 20 and adds "and 3 more"; with exactly 20, mid
        // returns them all and no line is added.
        QStringList named = skipped.mid(0, kNamedSkips);
        if (skipped.size() > kNamedSkips) {
            named << tr("and %1 more").arg(skipped.size() - kNamedSkips);
        }
        notes << tr("These codes name no design of this scene and were skipped:") + "\n" +
                     named.join("\n");
    }
    if (!notes.isEmpty()) {
        ShowNotice(this, notes.join("\n\n"));
    }
}
