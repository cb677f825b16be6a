// Opening a library in the demo window: at start, by Ctrl+O and by a drop; the pages and
// pickers the scene asks for; the caption that names the library.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "decorview/decorviewU.h"
#include "platform/ui/ExceptionReport.h"
#include "scene/DesignComposer.h"
#include "scene/LibraryScene.h"

namespace {

// Compares the files themselves rather than their spelling, so a relative and an absolute path to
// one file match. The error_code overload does not throw on a missing file; a failed lookup counts
// as a different file, and OpenLibrary goes on to open it.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// The library a drag carries: one local file whose name ends in ".zrl", letter case aside.
std::optional<std::string> DraggedLibrary(const QMimeData* data) {
    // Two or more files at once are refused as a whole; the first is not picked out of them.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return std::nullopt;
    }
    const QUrl url = data->urls().front();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(".zrl", Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return url.toLocalFile().toStdString();
}

}  // namespace

void TForm1::OpenLibrary(const std::string& fileName) {
    // Opening the library already on show returns here, so the design on show is kept and not
    // reset further down.
    if (Library && Library->IsOpen() && SameFile(libraryFileName_, fileName)) {
        return;
    }
    // The new scene is made whole first: any failure leaves the one on show as it was.
    auto library = std::make_unique<TzrResourceCollection>(this);
    library->Open(fileName, true);
    scene::SceneDescription description = scene::ReadLibraryScene(*library);
    auto base = std::make_unique<TBitmap>();
    scene::LoadBasePicture(*library, description, *base);
    auto built = std::make_unique<TRoScene>();
    // The bare address stays valid below: moving the unique_ptr into Library hands over the
    // pointer and leaves the object where it is.
    built->SetLibrary(library.get());
    built->SetTarget(&MainI->Picture());
    built->SetBaseImage(CreateImageDataItem(description.base.name, description.base.type,
                                            description.base.description));

    // It takes the old one's place; the old scene goes before its library.
    ClearShowroom();
    // The session was made over the old Scene and base_, so it goes before either is replaced.
    session_.reset();
    // The rows hold pointers to their thumbnail items, so the pickers are emptied before
    // thumbnails_ is. pickers_ still lists the previous library's pickers here.
    for (TListBox* picker : pickers_) {
        picker->Clear();
    }
    thumbnails_.clear();
    Scene = std::move(built);
    Library = std::move(library);
    description_ = std::move(description);
    base_ = std::move(base);
    libraryFileName_ = fileName;
    ReadProducts();

    // Reads description_, so it comes after the swap; it also rebuilds pickers_, which both loops
    // below index by surface.
    ArrangePages();
    const int surfaces = static_cast<int>(description_.surfaces.size());
    // Indexed by surface number. With five surfaces, 0 to 2 go through these tables and 3 and 4
    // through pickers_[3] and pickers_[4].
    void (TForm1::*const buildNamed[])() = {
        &TForm1::BuildCabinetLayer, &TForm1::BuildCountertopLayer, &TForm1::BuildFloorLayer};
    void (TForm1::*const fillNamed[])() = {&TForm1::FillCabinetPicker,
                                           &TForm1::FillCountertopPicker, &TForm1::FillFloorPicker};
    for (int i = 0; i < surfaces; ++i) {
        if (i < 3) {
            (this->*buildNamed[i])();
        } else {
            BuildLayer(i, pickers_[static_cast<std::size_t>(i)]);
        }
    }
    for (int i = 0; i < surfaces; ++i) {
        if (i < 3) {
            (this->*fillNamed[i])();
        } else {
            FillPicker(i, *pickers_[static_cast<std::size_t>(i)]);
        }
    }
    session_ = std::make_unique<scene::DesignSession>(*Scene, *base_);
    ResetScene();
    // Needs at least one surface, as front() on an empty vector is undefined.
    TexturePC->SetActivePage(pages_.front());
    // Called as if the box had been clicked, to zoom the new picture by the box's present state.
    OrigSizeCBClick(*OrigSizeCB);
    UpdateCaption();
    // A library that prices its finishes shows the quote from the start.
    ShowQuote(products_.has_value() || !productsProblem_.empty());
    UpdatePictureHint();
}

void TForm1::OpenLibraryAsked() {
    const QString fileName = AskLibraryFileName(this);
    if (!fileName.isEmpty()) {
        OpenLibrary(fileName.toStdString());
    }
}

// Fits the tabs to description_: the three named pages are reused, further ones are made anew for
// each library. Afterwards pages_[i] and pickers_[i] belong to surface i.
void TForm1::ArrangePages() {
    // Until pickers_ is cleared below, it still points at the pickers deleted here, so nothing in
    // between may use it.
    for (TTabSheet* page : extraPages_) {
        delete page;  // with its picker; the page control lets its tab go
    }
    extraPages_.clear();
    const std::size_t surfaces = description_.surfaces.size();
    TTabSheet* const named[] = {CabinetTS, CountertopTS, FloorTS};
    TListBox* const namedPickers[] = {CabinetLB, CountertopLB, FloorLB};
    pages_.clear();
    pickers_.clear();
    for (std::size_t i = 0; i < 3; ++i) {
        const int index = TexturePC->indexOf(named[i]);
        // The page only leaves the tab bar; removeTab does not delete it, so a later library with
        // more surfaces can put it back.
        if (i >= surfaces) {
            if (index >= 0) {
                TexturePC->removeTab(index);
            }
            continue;
        }
        const QString caption = QString::fromStdString(description_.surfaces[i].tabName);
        // The loop runs upward, so the earlier pages are already in place and i is the right
        // position: going from one surface to three inserts at 1, then at 2.
        if (index < 0) {
            TexturePC->insertTab(static_cast<int>(i), named[i], caption);
        }
        named[i]->SetCaption(description_.surfaces[i].tabName);
        pages_.push_back(named[i]);
        pickers_.push_back(namedPickers[i]);
    }
    for (std::size_t i = 3; i < surfaces; ++i) {
        auto* page = new TTabSheet(*TexturePC, description_.surfaces[i].tabName);
        extraPages_.push_back(page);
        pages_.push_back(page);
        pickers_.push_back(CreatePicker(*page));
    }
    SetTabOrder();
    NameControlsForScreenReaders();
}

void TForm1::UpdateCaption() {
    const std::string name = std::filesystem::path(libraryFileName_).filename().string();
    SetCaption(std::string(kDemoTitle) + " - " + name);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends no drop for a drag that was not accepted on entering.
    if (DraggedLibrary(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::optional<std::string> library = DraggedLibrary(event->mimeData());
    if (!library) {
        return;
    }
    event->acceptProposedAction();
    RunGuarded([this, &library] { OpenLibrary(*library); });
}
