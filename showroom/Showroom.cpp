/*
 * Runs one showroom conversation: a library is built into a local Built, moved into the members
 * once complete, and then worked on through the session. The user's steps go to session_ and end
 * in TellDesignChanged, which informs the listeners and prices the design again when it differs
 * from the one last quoted. A surface number indexes the description, the thumbnails and the
 * session's layers alike, and a row indexes a surface's finishes and thumbnails. Comparison and
 * shortlist hold designs that mean something only against the current description, so they are
 * dropped before another library takes over.
 */
#include "showroom/Showroom.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "imglib/ImageDataItem.h"
#include "imglib/RoScene.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "reslib/LibraryOpening.h"
#include "reslib/ResourceCollection.h"
#include "scene/DesignCode.h"
#include "scene/DesignComposer.h"
#include "scene/DesignSession.h"
#include "scene/LibraryQuote.h"
#include "scene/LibraryScene.h"
#include "scene/SceneErrors.h"
#include "scene/SceneLayers.h"
#include "showroom/ShowroomErrors.h"
#include "showroom/ShowroomListener.h"

namespace showroom {

namespace {

// Compares the files themselves rather than the spelling of the paths, so a relative and an
// absolute path to one file match. A file that cannot be examined gives false instead of an
// exception, and OpenLibrary then goes on to the opening itself.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::string FileNameOnly(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The file name without its last extension: "kitchen" of "kitchen.png".
std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

// A library's scene made whole before it takes the place of the one on show.
struct Showroom::Built {
    explicit Built(const void* owner) : library(std::make_unique<TzrResourceCollection>(owner)) {}

    // Declared first so that it is destroyed last: when OpenLibrary fails half-way, the scene and
    // the thumbnails go before the library they point to.
    std::unique_ptr<TzrResourceCollection> library;
    scene::SceneDescription description;
    std::unique_ptr<TBitmap> base = std::make_unique<TBitmap>();
    std::vector<std::vector<std::unique_ptr<TImageDataItem>>> thumbnails;
    std::unique_ptr<TRoScene> scene = std::make_unique<TRoScene>();
    std::optional<quote::LibraryProducts> products;
    std::string productsProblem;
};

// The unopened collection made here lets OpenLibrary ask library_ whether it is open without a
// null check.
Showroom::Showroom(TPicture& target, const void* owner)
    : target_(target), owner_(owner), library_(std::make_unique<TzrResourceCollection>(owner)) {}

// Defined here because the header only forward-declares types held by unique_ptr, and deleting
// them needs their full definitions.
Showroom::~Showroom() = default;

void Showroom::AddListener(ShowroomListener& listener) {
    listeners_.push_back(&listener);
}

void Showroom::RemoveListener(ShowroomListener& listener) {
    // Removes every entry for the listener. AddListener does not look for duplicates, so one added
    // twice is told twice until then.
    std::erase(listeners_, &listener);
}

template <typename Call>
void Showroom::Tell(Call call) {
    // Walks the list in place, so a listener must not add or remove listeners during a call: that
    // would invalidate the loop's iterators.
    for (ShowroomListener* listener : listeners_) {
        call(*listener);
    }
}

// ---- the library and its scene

void Showroom::OpenLibrary(const std::string& fileName) {
    // Returning here keeps the design, its undo steps, the comparison and the shortlist, which a
    // real opening would discard.
    if (library_->IsOpen() && SameFile(libraryFileName_, fileName)) {
        return;
    }
    Built built(owner_);
    try {
        // Only damage is reworded as EShowroom; other errors leave as they are. Either way built
        // unwinds and the members have not been touched yet.
        RefuseDamagedLibrary(OpenAsFarAsPossible(*built.library, fileName, true));
    } catch (const EzrDamagedLibrary& e) {
        throw EShowroom::DamagedLibrary(fileName, e.Message());
    }
    built.description = scene::ReadLibraryScene(*built.library);
    scene::LoadBasePicture(*built.library, built.description, *built.base);
    try {
        built.products = scene::ReadLibraryProducts(*built.library);
    } catch (const Exception& e) {
        // The pictures are still worth showing: the quote says what is wrong with the prices.
        built.productsProblem = e.Message();
    }
    // The scene and the thumbnails below keep a plain pointer to the library. Moving the
    // unique_ptr later changes the owner but not the object's address, so the pointer still holds
    // after the swap.
    built.scene->SetLibrary(built.library.get());
    built.scene->SetTarget(&target_);
    const scene::ResourceRef& base = built.description.base;
    built.scene->SetBaseImage(CreateImageDataItem(base.name, base.type, base.description));
    for (const scene::SurfaceDescription& surface : built.description.surfaces) {
        scene::AddSurfaceLayer(surface, *built.scene);
        // Added for a surface without finishes too, so that the thumbnails keep one list per
        // surface. FinishName indexes them after checking the surface against the description
        // only.
        auto& items = built.thumbnails.emplace_back();
        for (const scene::FinishDescription& finish : surface.finishes) {
            // Named as the library stores it where it holds the thumbnail; a row of its own
            // all the same where it does not, so that row i keeps choosing finish i.
            const scene::ResourceRef& thumbnail = finish.thumbnail;
            const TzrResourceItem* entry =
                built.library->FindResource(thumbnail.name, thumbnail.type);
            std::unique_ptr<TImageDataItem> item =
                entry != nullptr ? CreateImageDataItem(entry->ResName(), entry->ResType(), "")
                                 : CreateImageDataItem(thumbnail.name, thumbnail.type, "");
            item->SetLibrary(built.library.get());
            items.push_back(std::move(item));
        }
    }

    // It takes the old one's place; the old scene goes before its library.
    ClearConversation();
    // Told while the old scene, thumbnails and library still exist, so that listeners can let go
    // of pointers they got from Scene() or Thumbnails().
    Tell([](ShowroomListener& l) { l.SceneClosing(); });
    // The session works on the old scene and base picture, so it goes first. Each assignment below
    // then frees its old object, and the old library goes only after the scene and thumbnails that
    // point to it.
    session_.reset();
    scene_ = std::move(built.scene);
    thumbnails_ = std::move(built.thumbnails);
    base_ = std::move(built.base);
    description_ = std::move(built.description);
    library_ = std::move(built.library);
    libraryFileName_ = fileName;
    products_ = std::move(built.products);
    productsProblem_ = std::move(built.productsProblem);
    // Made after the moves, from the scene and base picture now held by the members.
    session_ = std::make_unique<scene::DesignSession>(*scene_, *base_);
    // Priced before anyone hears of the scene, so that no listener sees the old quote.
    quoted_ = Current();
    quote_ = QuoteOf(*quoted_);
    // All three are told outright. TellDesignChanged would leave out QuoteChanged here, because
    // quoted_ already equals the current design.
    Tell([](ShowroomListener& l) { l.SceneOpened(); });
    Tell([](ShowroomListener& l) { l.DesignChanged(); });
    Tell([](ShowroomListener& l) { l.QuoteChanged(); });
}

void Showroom::Close() {
    // Same order as when a library is replaced: the library goes last. It leaves library_ null,
    // which OpenLibrary would dereference, hence the rule that only destruction may follow.
    session_.reset();
    scene_.reset();
    thumbnails_.clear();
    library_.reset();
}

std::string Showroom::LibraryName() const {
    return FileNameOnly(libraryFileName_);
}

std::vector<TImageDataItem*> Showroom::Thumbnails(int surface) const {
    std::vector<TImageDataItem*> items;
    if (surface >= 0 && surface < static_cast<int>(thumbnails_.size())) {
        for (const auto& item : thumbnails_[static_cast<std::size_t>(surface)]) {
            // The items stay owned by thumbnails_, so the pointers are good only until another
            // library is opened or Close is called.
            items.push_back(item.get());
        }
    }
    return items;
}

std::string Showroom::FinishName(int surface, int row) const {
    if (surface < 0 || surface >= SurfaceCount()) {
        return {};
    }
    // The display name wins; only when it is empty does the stored thumbnail's name stand in. A
    // row out of range also gives an empty hint, so the row is checked again below.
    const std::string hint = FinishHint(surface, row);
    if (!hint.empty()) {
        return hint;
    }
    const auto& items = thumbnails_[static_cast<std::size_t>(surface)];
    return row >= 0 && row < static_cast<int>(items.size())
               ? items[static_cast<std::size_t>(row)]->ImageName()
               : std::string();
}

std::string Showroom::FinishHint(int surface, int row) const {
    if (surface < 0 || surface >= SurfaceCount()) {
        return {};
    }
    const auto& finishes = description_.surfaces[static_cast<std::size_t>(surface)].finishes;
    return row >= 0 && row < static_cast<int>(finishes.size())
               ? finishes[static_cast<std::size_t>(row)].name
               : std::string();
}

// ---- the design on show

const scene::Design& Showroom::Current() const {
    // A design of no layers stands for no scene, so loops over LayerCount() simply do nothing. It
    // is static because a reference to it is returned.
    static const scene::Design kNone(0);
    return session_ ? session_->Current() : kNone;
}

std::string Showroom::CurrentCode() const {
    return session_ ? scene::DesignCode(description_, session_->Current()) : std::string();
}

std::vector<SurfaceFinish> Showroom::CurrentFinishes() const {
    std::vector<SurfaceFinish> surfaces;
    const scene::Design& design = Current();
    for (int i = 0; i < design.LayerCount(); ++i) {
        // The surface's name is held as a view, so the list must be used before another library
        // replaces the description.
        SurfaceFinish surface{description_.surfaces[static_cast<std::size_t>(i)].displayName,
                              std::nullopt};
        if (const std::optional<int> row = design.Choice(i)) {
            surface.finish = FinishName(i, *row);
        }
        surfaces.push_back(std::move(surface));
    }
    return surfaces;
}

std::string Showroom::CurrentSummary() const {
    return DesignSummary(CurrentFinishes()) + "\nDesign code: " + CurrentCode();
}

std::string Showroom::PictureFileName() const {
    // Qualified because the bare name would find this member, which takes no arguments, and hide
    // the free function.
    return showroom::PictureFileName(CurrentFinishes());
}

const TBitmap* Showroom::DesignPicture() const {
    return session_ ? &session_->DesignPicture() : nullptr;
}

void Showroom::Choose(int surface, int row) {
    if (!session_ || surface < 0 || surface >= session_->LayerCount()) {
        return;
    }
    // If the session refuses the row with an exception, the notification below is not reached and
    // the quote stays as it is.
    session_->Choose(surface, row);
    TellDesignChanged();
}

void Showroom::ResetAll() {
    if (session_) {
        session_->ResetAll();
        TellDesignChanged();
    }
}

void Showroom::ResetSurface(int surface) {
    if (!session_ || surface < 0 || surface >= session_->LayerCount()) {
        return;
    }
    session_->ResetSurface(surface);
    TellDesignChanged();
}

void Showroom::OpenDesign(const std::string& code) {
    if (!session_) {
        return;
    }
    // Parsed before the reset, so a code that names no design throws while the design on show is
    // still intact.
    const scene::Design design = scene::ParseDesignCode(description_, code);
    session_->ResetAll();
    for (int i = 0; i < design.LayerCount(); ++i) {
        if (const std::optional<int> row = design.Choice(i)) {
            session_->Choose(i, *row);
        }
    }
    // Told once after the whole replay, so listeners do not hear of the half-made designs in
    // between.
    TellDesignChanged();
}

bool Showroom::CanUndo() const {
    return session_ && session_->CanUndo();
}

bool Showroom::CanRedo() const {
    return session_ && session_->CanRedo();
}

bool Showroom::Undo() {
    // Undo is carried out inside the condition; false means there was no step, and then nobody is
    // told. Redo works alike.
    if (!session_ || !session_->Undo()) {
        return false;
    }
    TellDesignChanged();
    return true;
}

bool Showroom::Redo() {
    if (!session_ || !session_->Redo()) {
        return false;
    }
    TellDesignChanged();
    return true;
}

void Showroom::BeginBaseCompare() {
    if (session_) {
        session_->BeginCompare();
    }
}

void Showroom::EndBaseCompare() {
    if (session_) {
        session_->EndCompare();
    }
}

// ---- two designs compared

bool Showroom::CompareDesigns() {
    if (!session_ || ComparingDesigns()) {
        return false;
    }
    // A button held on the picture shows the bare room: A is the design.
    session_->EndCompare();
    // A keeps its own design and bitmap because the session's move on with the design on show,
    // which is B from here. A non-null compareA_ is also what marks a comparison as running.
    compareDesignA_ = session_->Current();
    compareA_ = std::make_unique<TBitmap>();
    compareA_->Assign(&session_->DesignPicture());
    Tell([](ShowroomListener& l) { l.ComparisonChanged(); });
    return true;
}

void Showroom::EndCompareDesigns() {
    // Without a comparison nobody is told, so ClearConversation can call this freely. The state is
    // cleared first, so a listener that asks ComparingDesigns() gets false.
    if (ComparingDesigns()) {
        compareA_.reset();
        compareDesignA_ = scene::Design(0);
        Tell([](ShowroomListener& l) { l.ComparisonChanged(); });
    }
}

std::string Showroom::CodeA() const {
    return ComparingDesigns() ? scene::DesignCode(description_, compareDesignA_) : std::string();
}

const TBitmap* Showroom::PictureA() const {
    return compareA_.get();
}

// ---- the shortlist

void Showroom::AddToShortlist() {
    if (!session_) {
        return;
    }
    const scene::Design& design = session_->Current();
    // Designs are compared by value, so the same finishes reached by other clicks count as kept.
    // If the match is the third entry, index 2 is selected and the list stays as it is.
    const auto kept = std::find(shortlist_.begin(), shortlist_.end(), design);
    if (kept != shortlist_.end()) {
        const int index = static_cast<int>(kept - shortlist_.begin());
        Tell([index](ShowroomListener& l) { l.ShortlistSelected(index); });
        return;
    }
    // The design's own picture, composed in layer order, whatever the clicks' order was.
    scene::DesignComposer composer(description_, library_.get(), *base_);
    // Composed before the design is added, so a failure leaves the shortlist unchanged. The
    // composer lives only for this call, so a listener that wants to keep the picture must copy
    // it.
    const TBitmap& picture = composer.Compose(design);
    shortlist_.push_back(design);
    const std::string code = CurrentCode();
    Tell([&picture, &code](ShowroomListener& l) { l.ShortlistAppended(picture, code); });
}

void Showroom::ShowShortlisted(int index) {
    if (!session_ || index < 0 || index >= static_cast<int>(shortlist_.size())) {
        return;
    }
    session_->ShowDesign(shortlist_[static_cast<std::size_t>(index)]);
    TellDesignChanged();
}

void Showroom::RemoveFromShortlist(int index) {
    if (index < 0 || index >= static_cast<int>(shortlist_.size())) {
        return;
    }
    shortlist_.erase(shortlist_.begin() + index);
    // The index is the place the entry had before it was erased. After removing 1 of three
    // entries, the former entry 2 is found at 1, so listeners must shift their rows likewise.
    Tell([index](ShowroomListener& l) { l.ShortlistRemoved(index); });
}

std::string Showroom::ShortlistCode(int index) const {
    return index >= 0 && index < static_cast<int>(shortlist_.size())
               ? scene::DesignCode(description_, shortlist_[static_cast<std::size_t>(index)])
               : std::string();
}

ShortlistFile Showroom::ShortlistToSave() const {
    ShortlistFile list;
    list.library = LibraryName();
    for (const scene::Design& design : shortlist_) {
        list.codes.push_back(scene::DesignCode(description_, design));
    }
    return list;
}

ShortlistOpening Showroom::OpenShortlist(const std::string& fileName) {
    ShortlistOpening opening;
    if (!session_) {
        return opening;
    }
    // Throws before anything has changed when the file is unreadable or no shortlist.
    const ShortlistFile list = LoadShortlist(fileName);
    std::vector<scene::Design> designs;
    for (const std::string& code : list.codes) {
        try {
            const scene::Design design = scene::ParseDesignCode(description_, code);
            // Duplicates are found among the parsed designs and dropped without being reported.
            // Two good codes, a repeat of the first and an unknown one give two designs and one
            // skipped code.
            if (std::find(designs.begin(), designs.end(), design) == designs.end()) {
                designs.push_back(design);
            }
        } catch (const ESceneError&) {
            opening.skipped.push_back(code);
        }
    }
    // Every picture is made before the shortlist changes.
    scene::DesignComposer composer(description_, library_.get(), *base_);
    std::vector<TBitmap> pictures(designs.size());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        // One composer serves all the designs, so each picture is taken over before the next is
        // composed. Picture i belongs to entry i of the new shortlist.
        pictures[i].Assign(&composer.Compose(designs[i]));
    }
    shortlist_ = std::move(designs);
    Tell([&pictures](ShowroomListener& l) { l.ShortlistReplaced(pictures); });
    // Another name does not stop the opening, since each code was judged against the present
    // scene. The names are compared exactly, so a renamed copy of the library counts as another.
    if (list.library != LibraryName()) {
        opening.otherLibrary = list.library;
    }
    return opening;
}

void Showroom::TellDesignChanged() {
    // During this call CurrentQuote() still prices the previous design; listeners should read the
    // quote on QuoteChanged.
    Tell([](ShowroomListener& l) { l.DesignChanged(); });
    // Choosing the finish a surface already has ends here: the design equals the one last quoted,
    // so its quote still holds.
    if (quoted_ && *quoted_ == Current()) {
        return;
    }
    quoted_ = Current();
    quote_ = QuoteOf(*quoted_);
    Tell([](ShowroomListener& l) { l.QuoteChanged(); });
}

// ---- what the design on show costs

quote::Quote Showroom::QuoteOf(const scene::Design& design) const {
    return scene::DesignQuote(description_, products_ ? &*products_ : nullptr, design);
}

void Showroom::ClearConversation() {
    // OpenLibrary calls this only once the new scene is complete, so a failed opening costs the
    // user nothing, and before the description is replaced, since the kept designs belong to the
    // old one.
    EndCompareDesigns();
    if (!shortlist_.empty()) {
        shortlist_.clear();
        Tell([](ShowroomListener& l) { l.ShortlistReplaced({}); });
    }
}

// ---- the design sheet

DesignSheetContents Showroom::DesignSheet() const {
    DesignSheetContents sheet;
    sheet.library = LibraryName();
    if (!session_) {
        return sheet;
    }
    // Named for what it holds: the shortlist after the library, one design as its picture.
    sheet.fileName = shortlist_.empty() ? Stem(PictureFileName()) + ".pdf"
                                        : Stem(libraryFileName_) + "-shortlist.pdf";
    const std::vector<scene::Design> designs =
        shortlist_.empty() ? std::vector<scene::Design>{session_->Current()} : shortlist_;
    for (const scene::Design& design : designs) {
        SheetDesign entry;
        entry.design = design;
        entry.code = scene::DesignCode(description_, design);
        for (int layer = 0; layer < design.LayerCount(); ++layer) {
            SheetSurface surface;
            surface.surface = description_.surfaces[static_cast<std::size_t>(layer)].displayName;
            const std::optional<int> row = design.Choice(layer);
            if (!row) {
                surface.finish = std::string(kAsPictured);
            } else {
                surface.finish = FinishName(layer, *row);
                const auto& items = thumbnails_[static_cast<std::size_t>(layer)];
                const TBitmap* thumbnail = *row < static_cast<int>(items.size())
                                               ? items[static_cast<std::size_t>(*row)]->GetBitmap()
                                               : nullptr;
                // A missing bitmap and an empty one both become null, so the sheet has a single
                // case for no thumbnail.
                surface.thumbnail =
                    thumbnail != nullptr && !thumbnail->Empty() ? thumbnail : nullptr;
            }
            entry.surfaces.push_back(std::move(surface));
        }
        // Left unset without readable product data, unlike CurrentQuote(), which then still has
        // lines but no prices.
        if (products_) {
            entry.quote = QuoteOf(design);
        }
        sheet.designs.push_back(std::move(entry));
    }
    return sheet;
}

std::unique_ptr<scene::DesignComposer> Showroom::Composer() const {
    // The caller owns the composer, but it works on this showroom's library and base picture and
    // must not be used once they are replaced.
    return session_ ? std::make_unique<scene::DesignComposer>(description_, library_.get(), *base_)
                    : nullptr;
}

}  // namespace showroom
