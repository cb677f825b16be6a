// The demo window's design functions beyond the pickers: undo and redo, the reset of one
// surface, a design by its code, the names in tooltips, and the picture and its code as a
// file and on the clipboard. What the user did is the session's (scene/DesignSession.h).

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "decorview/PictureFile.h"
#include "decorview/decorviewU.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "scene/DesignCode.h"

// When the session has no step to take back, the rows and the hint are left as they are.
void TForm1::Undo() {
    if (session_ && session_->Undo()) {
        ShowDesignRows();
        UpdatePictureHint();
    }
}

void TForm1::Redo() {
    if (session_ && session_->Redo()) {
        ShowDesignRows();
        UpdatePictureHint();
    }
}

void TForm1::ResetSurface(int layer) {
    if (!session_ || layer < 0 || layer >= session_->LayerCount()) {
        return;
    }
    session_->ResetSurface(layer);
    ShowDesignRows();
    UpdatePictureHint();
}

void TForm1::OpenDesign(const std::string& code) {
    if (!session_) {
        return;
    }
    // Parsed before the reset, so an exception thrown for a bad code leaves the design on show
    // untouched.
    const Design design = scene::ParseDesignCode(description_, code);
    session_->ResetAll();
    for (int i = 0; i < design.LayerCount(); ++i) {
        // A surface without a choice in the code stays as ResetAll left it.
        if (const std::optional<int> row = design.Choice(i)) {
            session_->Choose(i, *row);
        }
    }
    ShowDesignRows();
    UpdatePictureHint();
}

// Sets each picker's row from the session's design; called after changes that did not come from a
// click in a picker.
void TForm1::ShowDesignRows() {
    const Design& design = CurrentDesign();
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        pickers_[i]->SetItemIndex(design.HighlightedRow(static_cast<int>(i)));
    }
}

const Design& TForm1::CurrentDesign() const {
    // Static because a reference is returned. It has no layers, so loops over the design's layers
    // do nothing without a session.
    static const Design kNone(0);
    return session_ ? session_->Current() : kNone;
}

std::string TForm1::CurrentDesignCode() const {
    return session_ ? scene::DesignCode(description_, session_->Current()) : std::string();
}

// Compares addresses: a picker's position in pickers_ is its layer, so the third gives 2 and a
// list box not among them gives -1.
int TForm1::LayerOfPicker(const TListBox& picker) const {
    const auto at = std::find(pickers_.begin(), pickers_.end(), &picker);
    return at == pickers_.end() ? -1 : static_cast<int>(at - pickers_.begin());
}

// ---- names

std::string TForm1::FinishName(int layer, int row) const {
    // layer is not checked here: it must be a valid index into both the surfaces and pickers_. A
    // row whose finish has no name, or that lies past the described finishes, falls back to the
    // picker's own item text; a row outside the picker as well gives an empty string.
    const scene::SurfaceDescription& surface =
        description_.surfaces[static_cast<std::size_t>(layer)];
    if (row >= 0 && row < static_cast<int>(surface.finishes.size()) &&
        !surface.finishes[static_cast<std::size_t>(row)].name.empty()) {
        return surface.finishes[static_cast<std::size_t>(row)].name;
    }
    const TListBox* picker = pickers_[static_cast<std::size_t>(layer)];
    return row >= 0 && row < picker->Count() ? picker->Items(row) : std::string();
}

std::vector<SurfaceFinish> TForm1::DesignFinishes() const {
    std::vector<SurfaceFinish> surfaces;
    const Design& design = CurrentDesign();
    for (int i = 0; i < design.LayerCount(); ++i) {
        // The finish stays nullopt where nothing is chosen, which keeps that apart from a chosen
        // finish whose name is empty.
        SurfaceFinish surface{description_.surfaces[static_cast<std::size_t>(i)].displayName,
                              std::nullopt};
        if (const std::optional<int> row = design.Choice(i)) {
            surface.finish = FinishName(i, *row);
        }
        surfaces.push_back(std::move(surface));
    }
    return surfaces;
}

// Unlike FinishName, this does not fall back to the item text, so a finish without a name gives an
// empty hint.
std::string TForm1::PickerHint(const TListBox& picker, int row) const {
    const int layer = LayerOfPicker(picker);
    if (layer < 0 || layer >= static_cast<int>(description_.surfaces.size())) {
        return {};
    }
    const auto& finishes = description_.surfaces[static_cast<std::size_t>(layer)].finishes;
    return row >= 0 && row < static_cast<int>(finishes.size())
               ? finishes[static_cast<std::size_t>(row)].name
               : std::string();
}

// Call after the session's design has changed, since the text is built from its current state.
// Without a session the old tooltip stays, but the comparison and the quote are still told.
void TForm1::UpdatePictureHint() {
    if (session_) {
        const std::string hint =
            DesignSummary(DesignFinishes()) + "\nDesign code: " + CurrentDesignCode();
        MainI->setToolTip(QString::fromStdString(hint));
        MainI->setAccessibleDescription(QString::fromStdString(hint));
    }
    ShowroomFollowDesign();
}

// ---- the picture and its code as a file and on the clipboard

QImage TForm1::DesignPicture() const {
    // No session and an empty picture both give a null image, which CopyPicture tests for.
    if (!session_) {
        return {};
    }
    const TBitmap& picture = session_->DesignPicture();
    return picture.Empty() ? QImage() : ToQImage(picture);
}

void TForm1::SavePictureAs() {
    // Checked before asking for a name, so no dialog opens when there is nothing to save.
    if (!session_ || session_->DesignPicture().Empty()) {
        return;
    }
    const QString suggested = QString::fromStdString(PictureFileName(DesignFinishes()));
    const QString fileName = AskSaveFileName(this, suggested);
    // The file dialog returns an empty name when the user cancels.
    if (!fileName.isEmpty()) {
        SavePicture(session_->DesignPicture(), fileName);
    }
}

void TForm1::CopyPicture() {
    const QImage picture = DesignPicture();
    // With no picture, the clipboard keeps what it held.
    if (!picture.isNull()) {
        QGuiApplication::clipboard()->setImage(picture);
    }
}

void TForm1::CopyDesignCode() {
    if (session_) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(CurrentDesignCode()));
    }
}
