// The shortlist in the demo window: designs the user keeps, in a strip under the picture, as
// long as the window shows one library; saved and opened as ShortlistFile.h has it.

#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "decorview/ShortlistFile.h"
#include "decorview/ShortlistStrip.h"
#include "decorview/decorviewU.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "scene/DesignCode.h"
#include "scene/DesignComposer.h"
#include "scene/SceneErrors.h"

namespace {

// How many skipped codes the notice names one by one.
constexpr int kNamedSkips = 20;

}  // namespace

// Keeps the chosen designs in shortlist_ and their pictures in shortlistStrip_, two lists that
// must stay the same length and in the same order, because a strip row is used directly as an
// index into shortlist_. Adding, removing and opening therefore change both together. The strip
// shows only while the list holds designs, and ArrangeBands has to follow each change of its
// visibility to move the panel below and resize the window.
void TForm1::AddToShortlist() {
    if (!session_) {
        return;
    }
    const Design& design = CurrentDesign();
    const auto kept = std::find(shortlist_.begin(), shortlist_.end(), design);
    // A design already kept is not added twice; its row in the strip is selected instead.
    if (kept != shortlist_.end()) {
        shortlistStrip_->setCurrentRow(static_cast<int>(kept - shortlist_.begin()));
        return;
    }
    // The design's own picture, composed in layer order, whatever the clicks' order was.
    scene::DesignComposer composer(description_, Library.get(), *base_);
    // Composing comes first, so if it throws, neither the strip nor the list has changed.
    shortlistStrip_->Append(ToQImage(composer.Compose(design)), CurrentDesignCode());
    // Stores a copy, as design refers to the session's current one, which changes with the next
    // click.
    shortlist_.push_back(design);
    if (shortlistStrip_->isHidden()) {
        shortlistStrip_->show();
        ArrangeBands();
    }
}

void TForm1::ShowShortlisted(int index) {
    if (!session_ || index < 0 || index >= static_cast<int>(shortlist_.size())) {
        return;
    }
    // The session takes the design over before the pickers and the hint are refreshed from it.
    session_->ShowDesign(shortlist_[static_cast<std::size_t>(index)]);
    ShowDesignRows();
    UpdatePictureHint();
}

void TForm1::RemoveFromShortlist(int index) {
    if (index < 0 || index >= static_cast<int>(shortlist_.size())) {
        return;
    }
    shortlist_.erase(shortlist_.begin() + index);
    shortlistStrip_->Remove(index);
    // Removing the last design gives the strip's room back.
    if (shortlist_.empty()) {
        shortlistStrip_->hide();
        ArrangeBands();
    }
}

void TForm1::SaveShortlistAs() {
    if (shortlist_.empty()) {
        return;
    }
    const QString fileName = AskShortlistSaveName(this, "shortlist.txt");
    if (fileName.isEmpty()) {
        return;
    }
    ShortlistFile list;
    // Only the name without its folder is stored, which is what OpenShortlist compares, so a list
    // still matches after its library has moved.
    list.library = std::filesystem::path(libraryFileName_).filename().string();
    for (const Design& design : shortlist_) {
        list.codes.push_back(scene::DesignCode(description_, design));
    }
    SaveShortlist(list, fileName.toStdString());
}

void TForm1::OpenShortlistAsked() {
    const QString fileName = AskShortlistOpenName(this);
    if (!fileName.isEmpty()) {
        OpenShortlist(fileName.toStdString());
    }
}

// Replaces the current shortlist rather than adding to it. Reading, parsing and composing all
// happen before the first member changes, so an exception from any of them leaves the old list and
// strip whole.
void TForm1::OpenShortlist(const std::string& fileName) {
    if (!session_) {
        return;
    }
    const ShortlistFile list = LoadShortlist(fileName);
    std::vector<Design> designs;
    QStringList skipped;
    for (const std::string& code : list.codes) {
        // The try surrounds a single code, so one that does not fit this scene is noted and the
        // rest still load. Other kinds of exception end the opening.
        try {
            const Design design = scene::ParseDesignCode(description_, code);
            // Repeats are dropped without a note: the codes A, B, A give two designs. Designs are
            // compared, not texts.
            if (std::find(designs.begin(), designs.end(), design) == designs.end()) {
                designs.push_back(design);
            }
        } catch (const ESceneError&) {
            skipped << QString::fromStdString(code);
        }
    }
    // Every picture is made before the strip changes.
    scene::DesignComposer composer(description_, Library.get(), *base_);
    std::vector<QImage> pictures;
    for (const Design& design : designs) {
        pictures.push_back(ToQImage(composer.Compose(design)));
    }
    shortlist_ = std::move(designs);
    shortlistStrip_->clear();
    for (std::size_t i = 0; i < shortlist_.size(); ++i) {
        // pictures was filled in the order of designs, so index i still matches after the move.
        shortlistStrip_->Append(pictures[i], scene::DesignCode(description_, shortlist_[i]));
    }
    // A file without a single usable code empties the shortlist and hides the strip.
    shortlistStrip_->setVisible(!shortlist_.empty());
    ArrangeBands();

    QStringList notes;
    const std::string library = std::filesystem::path(libraryFileName_).filename().string();
    // A different library name only adds a note; the designs that could be parsed are shown all
    // the same.
    if (list.library != library) {
        notes << tr("The shortlist %1 was made in the library \"%2\", not in \"%3\".")
                     .arg(QString::fromStdString(fileName), QString::fromStdString(list.library),
                          QString::fromStdString(library));
    }
    if (!skipped.isEmpty()) {
        QStringList named = skipped.mid(0, kNamedSkips);
        // With 25 skipped codes the first 20 are listed, followed by "and 5 more"; with exactly 20
        // no such line appears.
        if (skipped.size() > kNamedSkips) {
            named << tr("and %1 more").arg(skipped.size() - kNamedSkips);
        }
        notes << tr("These codes name no design of this scene and were skipped:") + "\n" +
                     named.join("\n");
    }
    // Both notes share one message, shown once the strip is already up to date.
    if (!notes.isEmpty()) {
        ShowNotice(this, notes.join("\n\n"));
    }
}
