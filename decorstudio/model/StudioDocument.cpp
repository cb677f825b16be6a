/*
 * Holds a photograph and the scene being edited over it, with undo, saving, autosaving and
 * building. history_ is a list of whole scenes and at_ points at the one shown; the setters go
 * through Edit, which changes a copy, checks it with the manifest reader and only then appends it.
 * Undo and Redo just move at_. Save writes changed masks and the manifest, then marks the state as
 * the saved one, and BuildLibrary works from that file. Autosave keeps a draft in a folder beside
 * the manifest, from which Recover makes a document again.
 */
#include "decorstudio/model/StudioDocument.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "codec/PictureEncoders.h"
#include "codec/PictureFormat.h"
#include "codec/PictureReader.h"
#include "decorstudio/model/DecorStudioErrors.h"
#include "platform/core/MemoryStream.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/decorscene/DecorSceneErrors.h"
#include "tools/decorscene/Homography.h"
#include "tools/decorscene/ManifestWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDraftName = "scene.toml";
// The largest size_t, an index that no state in history_ can have.
constexpr std::size_t kNotSaved = static_cast<std::size_t>(-1);

// The settings of the whole scene, named alike in the manifest and in the studio's scene:
// one list, so that a setting added to both cannot be carried one way and lost the other.
template <typename From, typename To>
void CopySceneSettings(const From& from, To& to) {
    to.photograph = from.photograph;
    to.quality = from.quality;
    to.lossless = from.lossless;
    to.currency = from.currency;
    to.taxMillionths = from.taxMillionths;
    to.shop = from.shop;
}

std::unique_ptr<TBitmap> ReadPhoto(const std::string& path) {
    auto photo = std::make_unique<TBitmap>();
    try {
        codec::ReadPicture(path, *photo);
    } catch (const Exception& e) {
        throw EDecorStudio(path + ": " + e.Message());
    }
    return photo;
}

std::shared_ptr<const SurfaceMask> ReadMask(const decorscene::SurfaceSpec& spec,
                                            const TBitmap& photo) {
    TBitmap bitmap;
    try {
        codec::ReadPicture(spec.mask, bitmap);
    } catch (const Exception& e) {
        throw EDecorStudio(spec.maskPlace.Say("cannot read " + spec.mask + ": " + e.Message()));
    }
    if (bitmap.Width() != photo.Width() || bitmap.Height() != photo.Height()) {
        throw EDecorStudio(spec.maskPlace.Say(
            "the mask is " + std::to_string(bitmap.Width()) + " x " +
            std::to_string(bitmap.Height()) + " pixels, the photograph " +
            std::to_string(photo.Width()) + " x " + std::to_string(photo.Height())));
    }
    return std::make_shared<const SurfaceMask>(SurfaceMask::FromBitmap(bitmap));
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    cli::ReplaceFile(path,
                     [&](TStream& stream) { stream.WriteBuffer(bytes.data(), bytes.size()); });
}

void WriteMaskPng(const std::string& path, const SurfaceMask& mask) {
    TBitmap bitmap;
    mask.ToBitmap(bitmap);
    WriteBytes(path, codec::EncodePng(bitmap, codec::kFastPngLevel));
}

// A file-name part of a surface's name: its letters and digits in lower case, the rest '-'.
std::string Slug(const std::string& name) {
    std::string slug;
    // Each run of bytes other than ASCII letters and digits becomes one '-', with none at the
    // start or end: "Back Wall (left)" becomes "back-wall-left". Different names can give the same
    // slug, which MaskFileName resolves.
    for (const char c : name) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep) {
            slug += static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') {
        slug.pop_back();
    }
    return slug.empty() ? "surface" : slug;
}

StudioScene SceneOf(const decorscene::SceneManifest& manifest, const TBitmap& photo) {
    StudioScene scene;
    CopySceneSettings(manifest, scene);
    for (const decorscene::SurfaceSpec& spec : manifest.surfaces) {
        StudioSurface surface;
        surface.spec = spec;
        // A draft may name no mask for a surface; its mask pointer then stays null, which Problems
        // reports.
        if (!spec.mask.empty()) {
            surface.mask = ReadMask(spec, photo);
        }
        scene.surfaces.push_back(std::move(surface));
    }
    return scene;
}

}  // namespace

StudioDocument::StudioDocument(std::unique_ptr<TBitmap> photo, StudioScene scene,
                               std::string manifestPath)
    : photo_(std::move(photo)),
      history_{std::move(scene)},
      manifestPath_(std::move(manifestPath)) {}

std::unique_ptr<StudioDocument> StudioDocument::FromPhotograph(const std::string& photograph) {
    const std::string path = fs::absolute(photograph).lexically_normal().string();
    std::unique_ptr<TBitmap> photo = ReadPhoto(path);
    StudioScene scene;
    scene.photograph = path;
    // The manifest is proposed beside the photograph: room.jpg leads to room.toml.
    const std::string manifest = fs::path(path).replace_extension(".toml").string();
    auto document =
        std::unique_ptr<StudioDocument>(new StudioDocument(std::move(photo), scene, manifest));
    // A new scene is not saved until it is.
    document->savedAt_ = kNotSaved;
    return document;
}

std::unique_ptr<StudioDocument> StudioDocument::Open(const std::string& manifestPath) {
    decorscene::SceneManifest manifest;
    try {
        manifest = decorscene::ReadSceneManifest(manifestPath);
    } catch (const Exception& e) {
        throw EDecorStudio(e.Message());
    }
    // The manifest is read first because it names the photograph, and the photograph next because
    // SceneOf measures the masks against it.
    std::unique_ptr<TBitmap> photo = ReadPhoto(manifest.photograph);
    StudioScene scene = SceneOf(manifest, *photo);
    auto document = std::unique_ptr<StudioDocument>(
        new StudioDocument(std::move(photo), std::move(scene),
                           fs::absolute(manifestPath).lexically_normal().string()));
    document->ownFile_ = true;
    return document;
}

std::string StudioDocument::AutosaveFolder(const std::string& manifest) {
    return manifest + ".autosave";
}

bool StudioDocument::HasAutosave(const std::string& manifest) {
    std::error_code error;
    // With the error code a folder that cannot be looked at counts as having no autosave, and
    // nothing is thrown.
    return fs::is_regular_file(fs::path(AutosaveFolder(manifest)) / kDraftName, error);
}

void StudioDocument::DiscardAutosave(const std::string& manifest) {
    std::error_code error;
    fs::remove_all(AutosaveFolder(manifest), error);
}

std::unique_ptr<StudioDocument> StudioDocument::Recover(const std::string& manifestPath) {
    const fs::path folder = AutosaveFolder(manifestPath);
    decorscene::SceneManifest draft;
    try {
        draft = decorscene::ReadSceneManifest((folder / kDraftName).string(),
                                              decorscene::ManifestRules::Draft);
    } catch (const Exception& e) {
        throw EDecorStudio("the autosave cannot be read: " + e.Message());
    }
    std::unique_ptr<TBitmap> photo = ReadPhoto(draft.photograph);
    StudioScene scene = SceneOf(draft, *photo);
    // The closing slash keeps the prefix test below from matching a neighbour such as
    // room.toml.autosave-old.
    const std::string inside = fs::absolute(folder).lexically_normal().string() + "/";
    for (StudioSurface& surface : scene.surfaces) {
        // The draft names the manifest's files from its own folder ("../floor-mask.png").
        surface.spec.mask = fs::path(surface.spec.mask).lexically_normal().string();
        // A mask of the autosave's own is one not saved yet: it goes beside the manifest.
        if (surface.spec.mask.rfind(inside, 0) == 0) {
            // SceneOf has already read the pixels, so only the path is dropped. An empty path and
            // maskChanged make the next Save write the mask to a file of its own.
            surface.spec.mask.clear();
            surface.maskChanged = true;
        }
    }
    auto document = std::unique_ptr<StudioDocument>(
        new StudioDocument(std::move(photo), std::move(scene),
                           fs::absolute(manifestPath).lexically_normal().string()));
    // The recovered work has not reached the manifest, so it counts as unsaved from the start.
    document->savedAt_ = kNotSaved;
    // The work of a scene that has its manifest goes back to it; a new scene's asks where.
    std::error_code error;
    document->ownFile_ = fs::is_regular_file(manifestPath, error);
    return document;
}

StudioSurface& StudioDocument::SurfaceAt(StudioScene& scene, int surface) const {
    if (surface < 0 || surface >= static_cast<int>(scene.surfaces.size())) {
        // Indexes count from 0 and messages from 1: index 3 in a scene of three is reported as
        // surface 4.
        throw EDecorStudio("there is no surface " + std::to_string(surface + 1));
    }
    return scene.surfaces[surface];
}

decorscene::FinishSpec& StudioDocument::FinishAt(StudioScene& scene, int surface,
                                                 int finish) const {
    StudioSurface& s = SurfaceAt(scene, surface);
    if (finish < 0 || finish >= static_cast<int>(s.spec.finishes.size())) {
        throw EDecorStudio(s.spec.name + " has no finish " + std::to_string(finish + 1));
    }
    return s.spec.finishes[finish];
}

// change and Check both work on a copy, so if either throws, the history, the shown scene and the
// saved mark are as before. The copy is cheap in pixels, since scenes share their masks by
// pointer.
void StudioDocument::Edit(const std::function<void(StudioScene&)>& change) {
    StudioScene next = Scene();
    change(next);
    Check(next);
    // A new edit after undos drops the states that Redo could have reached.
    history_.resize(at_ + 1);
    // The saved state was among those just dropped, so no state left matches the file.
    if (savedAt_ != kNotSaved && savedAt_ > at_) {
        savedAt_ = kNotSaved;
    }
    history_.push_back(std::move(next));
    ++at_;
    // The oldest states go first, the one shown and the one before it never.
    while (history_.size() > 2 &&
           (history_.size() > kHistorySteps || MaskBytes() > historyMaskBytes_)) {
        history_.erase(history_.begin());
        --at_;
        // Erasing the front moves each state down by one, so a saved index of 3 becomes 2; a saved
        // index of 0 was the erased state itself.
        savedAt_ = savedAt_ == 0 || savedAt_ == kNotSaved ? kNotSaved : savedAt_ - 1;
    }
    Changed();
}

std::size_t StudioDocument::MaskBytes() const {
    // A set of pointers counts a mask once however many states and surfaces share it; otherwise an
    // edit that leaves the masks alone would seem to cost their full size again.
    std::set<const SurfaceMask*> masks;
    for (const StudioScene& scene : history_) {
        for (const StudioSurface& s : scene.surfaces) {
            masks.insert(s.mask.get());
        }
    }
    std::size_t bytes = 0;
    for (const SurfaceMask* mask : masks) {
        bytes += mask ? mask->Bits().size() : 0;
    }
    return bytes;
}

void StudioDocument::Changed() {
    // Raised before the call so that a listener comparing versions sees the new one.
    ++version_;
    if (OnChange) {
        OnChange();
    }
}

void StudioDocument::Undo() {
    if (CanUndo()) {
        // Only the index moves; the state left stays in the history for Redo until the next Edit.
        // savedAt_ is an index too, so it needs no change.
        --at_;
        Changed();
    }
}

void StudioDocument::Redo() {
    if (CanRedo()) {
        ++at_;
        Changed();
    }
}

void StudioDocument::AddSurface(const std::string& name) {
    Edit([&](StudioScene& scene) {
        StudioSurface surface;
        surface.spec.name = name;
        // Equal to the name at first, which is what makes RenameSurface carry the caption along.
        surface.spec.tab = name;
        scene.surfaces.push_back(std::move(surface));
    });
}

void StudioDocument::RenameSurface(int surface, const std::string& name) {
    Edit([&](StudioScene& scene) {
        decorscene::SurfaceSpec& spec = SurfaceAt(scene, surface).spec;
        // A caption that followed the name follows it still.
        if (spec.tab == spec.name) {
            spec.tab = name;
        }
        // Last, because the test above needs the old name.
        spec.name = name;
    });
}

void StudioDocument::SetTab(int surface, const std::string& tab) {
    Edit([&](StudioScene& scene) {
        decorscene::SurfaceSpec& spec = SurfaceAt(scene, surface).spec;
        // An empty caption takes the name, and from then on follows it again when the surface is
        // renamed.
        spec.tab = tab.empty() ? spec.name : tab;
    });
}

void StudioDocument::MoveSurface(int surface, int to) {
    Edit([&](StudioScene& scene) {
        SurfaceAt(scene, surface);
        SurfaceAt(scene, to);
        // to is the place in the finished list: moving 0 to 2 in A, B, C erases A and inserts it
        // after C, giving B, C, A. Both indexes were checked beforehand, so the insertion point is
        // at most the end.
        StudioSurface moved = std::move(scene.surfaces[surface]);
        scene.surfaces.erase(scene.surfaces.begin() + surface);
        scene.surfaces.insert(scene.surfaces.begin() + to, std::move(moved));
    });
}

void StudioDocument::DeleteSurface(int surface) {
    Edit([&](StudioScene& scene) {
        SurfaceAt(scene, surface);
        scene.surfaces.erase(scene.surfaces.begin() + surface);
    });
}

void StudioDocument::SetMask(int surface, const SurfaceMask& mask) {
    if (mask.Width() != photo_->Width() || mask.Height() != photo_->Height()) {
        throw EDecorStudio("a mask must be the photograph's size, " +
                           std::to_string(photo_->Width()) + " x " +
                           std::to_string(photo_->Height()));
    }
    Edit([&](StudioScene& scene) {
        StudioSurface& s = SurfaceAt(scene, surface);
        // A fresh copy, as Remove changes it in place; masks in earlier states must not change.
        auto kept = std::make_shared<SurfaceMask>(mask);
        // Pixels already held by another surface stay with it: the new mask gives way, unless
        // either of the two may overlap.
        if (!s.mayOverlap) {
            for (std::size_t i = 0; i < scene.surfaces.size(); ++i) {
                const StudioSurface& other = scene.surfaces[i];
                if (static_cast<int>(i) != surface && other.mask && !other.mayOverlap) {
                    kept->Remove(*other.mask);
                }
            }
        }
        s.mask = std::move(kept);
        s.maskChanged = true;
    });
}

void StudioDocument::SetMayOverlap(int surface, bool mayOverlap) {
    // Only the flag changes. Masks already set are not cut again; it counts in the next SetMask.
    Edit([&](StudioScene& scene) { SurfaceAt(scene, surface).mayOverlap = mayOverlap; });
}

void StudioDocument::SetCorners(int surface, const std::array<decorscene::PointD, 4>& corners) {
    Edit([&](StudioScene& scene) {
        decorscene::SurfaceSpec& spec = SurfaceAt(scene, surface).spec;
        spec.corners = corners;
        // Corners and a flat scale exclude each other, so each setter clears the other's fields.
        // The rectangle's size is kept here, as moved corners may still outline the same
        // rectangle.
        spec.mmPerPixel = 0;
    });
}

void StudioDocument::SetRectangleSize(int surface, double widthMm, double heightMm) {
    // 0 is allowed and means a length not given yet, which Problems holds against saving. The
    // negated test refuses NaN as well.
    if (!(widthMm >= 0 && heightMm >= 0 && widthMm <= 1e6 && heightMm <= 1e6)) {
        throw EDecorStudio("a length must be from 0 to 1000000 mm");
    }
    Edit([&](StudioScene& scene) {
        decorscene::SurfaceSpec& spec = SurfaceAt(scene, surface).spec;
        spec.widthMm = widthMm;
        spec.heightMm = heightMm;
    });
}

void StudioDocument::SetScale(int surface, double mmPerPixel) {
    if (!(mmPerPixel > 0 && mmPerPixel <= 1e6)) {
        throw EDecorStudio("the scale must be more than 0 and at most 1000000 mm a pixel");
    }
    Edit([&](StudioScene& scene) {
        decorscene::SurfaceSpec& spec = SurfaceAt(scene, surface).spec;
        spec.mmPerPixel = mmPerPixel;
        spec.corners.reset();
        spec.widthMm = spec.heightMm = 0;
    });
}

void StudioDocument::SetLight(int surface, std::optional<TColor> reference, double shading) {
    Edit([&](StudioScene& scene) {
        decorscene::SurfaceSpec& spec = SurfaceAt(scene, surface).spec;
        spec.reference = reference;
        spec.shading = shading;
    });
}

void StudioDocument::AddFinishes(int surface, const std::vector<decorscene::FinishSpec>& finishes) {
    Edit([&](StudioScene& scene) {
        decorscene::SurfaceSpec& spec = SurfaceAt(scene, surface).spec;
        spec.finishes.insert(spec.finishes.end(), finishes.begin(), finishes.end());
    });
}

void StudioDocument::SetFinish(int surface, int finish, const decorscene::FinishSpec& spec) {
    Edit([&](StudioScene& scene) { FinishAt(scene, surface, finish) = spec; });
}

void StudioDocument::MoveFinish(int surface, int finish, int to) {
    Edit([&](StudioScene& scene) {
        FinishAt(scene, surface, finish);
        FinishAt(scene, surface, to);
        auto& finishes = scene.surfaces[surface].spec.finishes;
        decorscene::FinishSpec moved = finishes[finish];
        finishes.erase(finishes.begin() + finish);
        finishes.insert(finishes.begin() + to, moved);
    });
}

void StudioDocument::DeleteFinish(int surface, int finish) {
    Edit([&](StudioScene& scene) {
        FinishAt(scene, surface, finish);
        auto& finishes = scene.surfaces[surface].spec.finishes;
        finishes.erase(finishes.begin() + finish);
    });
}

void StudioDocument::SetQuality(int quality, bool lossless) {
    Edit([&](StudioScene& scene) {
        scene.quality = quality;
        scene.lossless = lossless;
    });
}

std::vector<std::string> StudioDocument::Problems() const {
    // These are gaps that an edit may leave while the scene is being made; they are gathered in
    // full so that Save can name them all at once.
    std::vector<std::string> problems;
    const StudioScene& scene = Scene();
    if (scene.surfaces.empty()) {
        problems.push_back("the scene has no surface yet");
    }
    for (const StudioSurface& s : scene.surfaces) {
        const std::string& name = s.spec.name;
        // The mask can be set and still be empty, for instance when SetMask gave all its pixels up
        // to other surfaces.
        if (!s.mask || s.mask->Count() == 0) {
            problems.push_back(name + ": no mask marked yet");
        }
        if (s.spec.corners && !(s.spec.widthMm > 0 && s.spec.heightMm > 0)) {
            problems.push_back(name + ": the rectangle's width and height are not both given");
        } else if (!s.spec.corners && !(s.spec.mmPerPixel > 0)) {
            problems.push_back(name + ": no corners (or scale) set yet");
        }
        if (s.spec.finishes.empty()) {
            problems.push_back(name + ": no finish yet");
        }
    }
    return problems;
}

std::string StudioDocument::MaskFileName(const StudioScene& scene, std::size_t surface,
                                         const std::string& folder) const {
    const fs::path manifest(manifestPath_);
    std::set<std::string> taken;
    for (std::size_t i = 0; i < scene.surfaces.size(); ++i) {
        if (i != surface) {
            // Just the file names are compared, folders aside. With two surfaces whose names both
            // give the slug wall, room.toml leads to room-wall-mask.png and then
            // room-wall-2-mask.png.
            taken.insert(fs::path(scene.surfaces[i].spec.mask).filename().string());
        }
    }
    const std::string stem =
        manifest.stem().string() + "-" + Slug(scene.surfaces[surface].spec.name);
    std::string name = stem + "-mask.png";
    for (int n = 2; taken.count(name) != 0; ++n) {
        name = stem + "-" + std::to_string(n) + "-mask.png";
    }
    return (fs::path(folder) / name).string();
}

void StudioDocument::Check(const StudioScene& scene) const {
    // The masks are held here, not in their files: only the rest is for the reader.
    decorscene::SceneManifest draft = ManifestOf(scene);
    for (decorscene::SurfaceSpec& s : draft.surfaces) {
        s.mask.clear();
    }
    const std::string folder = fs::path(manifestPath_).parent_path().string();
    try {
        // The scene is written as text and parsed back, so that an edit the reader would refuse is
        // refused now and not at Save.
        decorscene::ParseSceneManifest(decorscene::ManifestText(draft, folder), "scene", folder,
                                       decorscene::ManifestRules::Draft);
    } catch (const decorscene::EManifestError& e) {
        // "scene:LINE:COLUMN: surface[1].name: must not be empty": the key and the fault.
        const std::string& message = e.Message();
        // The place ends at the first colon followed by a space; the colons within "scene:4:1"
        // have none after them. From "scene:4:1: surface[1].name: must not be empty" the text from
        // "surface[1]" on is kept.
        const std::size_t at = message.find(": ");
        throw EDecorStudio(at == std::string::npos ? message : message.substr(at + 2));
    }
}

decorscene::SceneManifest StudioDocument::ToManifest() const {
    return ManifestOf(Scene());
}

decorscene::SceneManifest StudioDocument::ManifestOf(const StudioScene& scene) {
    decorscene::SceneManifest m;
    CopySceneSettings(scene, m);
    for (const StudioSurface& s : scene.surfaces) {
        // Just the spec goes into a manifest; the mask's pixels, maskChanged and mayOverlap belong
        // to the studio's surface alone.
        m.surfaces.push_back(s.spec);
    }
    return m;
}

void StudioDocument::Save() {
    const std::vector<std::string> problems = Problems();
    if (!problems.empty()) {
        std::string text = "The scene cannot be saved yet:";
        for (const std::string& p : problems) {
            text += "\n" + p;
        }
        throw EDecorStudio(text);
    }
    const std::string folder = fs::path(manifestPath_).parent_path().string();
    // File names are filled in on a copy: if a write fails, the shown state still says which masks
    // are unsaved, and a second Save writes them again.
    StudioScene saved = Scene();
    for (std::size_t i = 0; i < saved.surfaces.size(); ++i) {
        StudioSurface& s = saved.surfaces[i];
        if (s.maskChanged || s.spec.mask.empty()) {
            // Never over a file the user gave: a changed mask gets a file of its own.
            const std::string path = MaskFileName(saved, i, folder);
            try {
                WriteMaskPng(path, *s.mask);
            } catch (const Exception& e) {
                throw EDecorStudio("cannot write the mask " + path + ": " + e.Message());
            }
            // Set before the next surface is named, so that MaskFileName sees this name as taken.
            s.spec.mask = path;
            s.maskChanged = false;
        }
    }
    // The manifest follows the masks, so that it does not name a mask file that is yet to be
    // written.
    const std::string text = decorscene::ManifestText(ManifestOf(saved), folder);
    try {
        WriteBytes(manifestPath_, std::vector<std::uint8_t>(text.begin(), text.end()));
        // Read back by the same rules as in BuildLibrary, so a manifest refused there shows up
        // here as a failed save.
        decorscene::ReadSceneManifest(manifestPath_);
    } catch (const Exception& e) {
        throw EDecorStudio("cannot save " + manifestPath_ + ": " + e.Message());
    }
    // The state now names the masks' files; it is the saved one.
    history_[at_] = std::move(saved);
    savedAt_ = at_;
    ownFile_ = true;
    DiscardAutosave(manifestPath_);
    // The mask files it remembers were just discarded with the folder; without this the next
    // Autosave would skip writing them.
    autosaved_.clear();
}

void StudioDocument::Autosave() {
    const fs::path folder = AutosaveFolder(manifestPath_);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw EDecorStudio("cannot make the autosave folder " + folder.string() + ": " +
                           error.message());
    }
    decorscene::SceneManifest draft = ToManifest();
    const StudioScene& scene = Scene();
    autosaved_.resize(scene.surfaces.size());
    for (std::size_t i = 0; i < scene.surfaces.size(); ++i) {
        const StudioSurface& s = scene.surfaces[i];
        // A mask that has an up-to-date file of its own needs no copy; the draft goes on naming
        // that file.
        if (!s.mask || (!s.maskChanged && !s.spec.mask.empty())) {
            continue;
        }
        const std::string path = (folder / ("mask-" + std::to_string(i + 1) + ".png")).string();
        // Masks are replaced and not edited in place, so an equal pointer means the file written
        // earlier still holds this mask.
        if (autosaved_[i] != s.mask) {
            WriteMaskPng(path, *s.mask);
            autosaved_[i] = s.mask;
        }
        draft.surfaces[i].mask = path;
    }
    const std::string text = decorscene::ManifestText(draft, folder.string());
    // Written last, when the masks it names are in place.
    WriteBytes((folder / kDraftName).string(), std::vector<std::uint8_t>(text.begin(), text.end()));
}

decorscene::BuildResult StudioDocument::BuildLibrary(
    const std::string& output, const std::function<void(int done, int total)>& progress) const {
    // The build reads the manifest from disk, not the scene in memory, and would leave out edits
    // not yet saved.
    if (Modified()) {
        throw EDecorStudio("save the scene before building its library");
    }
    const decorscene::SceneManifest manifest = decorscene::ReadSceneManifest(manifestPath_);
    decorscene::BuildOptions options;
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    options.progress = progress;
    options.progressPixels = 0;
    return decorscene::BuildScene(manifest, output, options);
}
