#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decorstudio/model/SurfaceMask.h"
#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/SceneBuild.h"
#include "tools/decorscene/SceneManifest.h"

// One surface as it is being made: decorscene's description of it (its mask's file, corners,
// size, light and finishes) and the mask itself, held in memory until the scene is saved.
struct StudioSurface {
    decorscene::SurfaceSpec spec;
    // Null until the surface is marked. Shared between the states of the history: an edit
    // makes a new mask and leaves the old one to the states that hold it.
    std::shared_ptr<const SurfaceMask> mask;
    // Whether the mask differs from spec.mask's file (new, edited or recovered): saving writes it.
    bool maskChanged = false;
    // Whether its mask may overlap the others'; otherwise marking it leaves their pixels out.
    bool mayOverlap = false;
};

// A scene's whole state: what one step of undo brings back.
struct StudioScene {
    std::string photograph;  // absolute path
    int quality = 92;
    bool lossless = false;
    // The prices' currency and the tax, as the manifest gives them (its products live in the
    // surfaces' finishes).
    std::string currency;
    std::optional<std::int64_t> taxMillionths;
    std::vector<StudioSurface> surfaces;
    // Who sells the finishes, as the manifest's [shop] gives it: kept, not edited here.
    std::optional<decorscene::ShopSpec> shop;
};

// A scene made in decorstudio: the photograph, its surfaces with their masks and finishes,
// the history of edits, the manifest it is saved to and its autosave.
//
// Every edit is one step of the history: Undo brings the state before it back, Redo the one
// after; an edit after an undo drops what could be redone. An edit that fails (EDecorStudio)
// leaves the state as it was. What the manifest allows is decorscene's reader's to say: each
// edit's result is read by it (its draft rules) before it is taken, and refused with its
// words ("surface[1].finish[2].size: must be more than 0, not 0"). The history keeps the last
// kHistorySteps states, and fewer when their masks (each edit of a mask keeps a whole one) would
// take more than kHistoryMaskBytes: an 8000 x 8000 photograph's masks take 64 MB each.
//
// The manifest is decorscene's (tools/decorscene/README.md): Save writes it with each changed
// mask as a PNG beside it, named after the manifest and the surface; an opened manifest's
// values are kept as they were read, so a scene opened and saved unchanged reads back the
// same. The autosave, a draft manifest and its masks in the folder AutosaveFolder(manifest),
// is written by Autosave, read by Recover and removed by a successful Save.
class StudioDocument {
  public:
    static constexpr std::size_t kHistorySteps = 200;
    static constexpr std::size_t kHistoryMaskBytes = std::size_t{1} << 30;
    // Another bound for the masks of the history (a small machine's, or a test's).
    void SetHistoryMaskBytes(std::size_t bytes) { historyMaskBytes_ = bytes; }
    // How many states the history holds (the one shown included).
    std::size_t HistorySize() const { return history_.size(); }

    // A new scene of the photograph (JPEG, PNG or BMP, up to 8000 x 8000), to be saved at
    // the manifest path beside it with the photograph's name and ".toml". EDecorStudio
    // naming the file for one that cannot be read or is no such picture.
    static std::unique_ptr<StudioDocument> FromPhotograph(const std::string& photograph);
    // The scene a manifest describes, its masks read. EDecorStudio with decorscene's
    // message (file, line, key) for a manifest it refuses, naming the mask that does not
    // fit the photograph.
    static std::unique_ptr<StudioDocument> Open(const std::string& manifest);
    // The scene an autosave holds, to be saved at manifest (the scene it was made for; its
    // own file when it exists).
    static std::unique_ptr<StudioDocument> Recover(const std::string& manifest);

    // Where the autosave of the scene saved at manifest lives: "room.toml.autosave" beside it.
    static std::string AutosaveFolder(const std::string& manifest);
    // Whether an autosave of that scene is there to be offered.
    static bool HasAutosave(const std::string& manifest);
    // Removes it (when the user declines it).
    static void DiscardAutosave(const std::string& manifest);

    const StudioScene& Scene() const { return history_[at_]; }
    const TBitmap& Photo() const { return *photo_; }
    const std::string& ManifestPath() const { return manifestPath_; }
    void SetManifestPath(const std::string& path) { manifestPath_ = path; }
    // Whether ManifestPath() is this scene's own file (it was opened from it or saved to it):
    // a new or recovered scene asks where to be saved before it writes over anything.
    bool HasOwnFile() const { return ownFile_; }
    // Counts the changes of Scene() (edits, undo, redo): what tells a caller something changed.
    std::size_t Version() const { return version_; }
    // Whether anything changed since the scene was opened or saved.
    bool Modified() const { return at_ != savedAt_; }

    // The edits. Indices are those of Scene().surfaces (and of their finishes); one out of
    // range is an EDecorStudio.
    void AddSurface(const std::string& name);
    void RenameSurface(int surface, const std::string& name);
    void MoveSurface(int surface, int to);
    void DeleteSurface(int surface);
    // The mask, less the pixels of the surfaces it may not overlap. EDecorStudio for one of
    // another size than the photograph.
    void SetMask(int surface, const SurfaceMask& mask);
    void SetMayOverlap(int surface, bool mayOverlap);
    // Corners of a rectangle on the surface, in the order (0, 0), (W, 0), (W, H), (0, H),
    // and its size in mm (0 where not known yet). EDecorStudio for corners that do not make
    // a convex quadrilateral.
    void SetCorners(int surface, const std::array<decorscene::PointD, 4>& corners);
    void SetRectangleSize(int surface, double widthMm, double heightMm);
    // A surface seen straight on at this scale instead of corners.
    void SetScale(int surface, double mmPerPixel);
    void SetLight(int surface, std::optional<TColor> reference, double shading);
    void SetTab(int surface, const std::string& tab);
    void AddFinishes(int surface, const std::vector<decorscene::FinishSpec>& finishes);
    void SetFinish(int surface, int finish, const decorscene::FinishSpec& spec);
    void MoveFinish(int surface, int finish, int to);
    void DeleteFinish(int surface, int finish);
    void SetQuality(int quality, bool lossless);

    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < history_.size(); }
    void Undo();
    void Redo();

    // What stands in the way of saving, one line a fault ("Floor: no mask marked yet"); empty
    // when the scene can be saved.
    std::vector<std::string> Problems() const;
    // Writes the manifest at ManifestPath() and the masks that changed beside it, each file
    // whole or not at all, then reads the manifest back through decorscene's reader. The
    // autosave is removed. EDecorStudio listing Problems() when there are any (nothing is
    // written then), or naming a file that cannot be written.
    void Save();
    // Writes the draft and the masks that changed since the last autosave into
    // AutosaveFolder(ManifestPath()).
    void Autosave();
    // The scene as decorscene reads it: a manifest with every surface's mask file.
    decorscene::SceneManifest ToManifest() const;

    // Builds the library of the saved manifest at output through decorscene's build, calling
    // progress after each texture. EDecorStudio when the scene is modified since saved; the
    // build's errors pass through.
    decorscene::BuildResult BuildLibrary(
        const std::string& output, const std::function<void(int done, int total)>& progress) const;

    // Called after every change of Scene() (an edit, undo, redo).
    std::function<void()> OnChange;

  private:
    StudioDocument(std::unique_ptr<TBitmap> photo, StudioScene scene, std::string manifestPath);
    StudioSurface& SurfaceAt(StudioScene& scene, int surface) const;
    decorscene::FinishSpec& FinishAt(StudioScene& scene, int surface, int finish) const;
    void Edit(const std::function<void(StudioScene&)>& change);
    // Refuses a scene decorscene's reader would refuse (by its draft rules), with its words.
    void Check(const StudioScene& scene) const;
    static decorscene::SceneManifest ManifestOf(const StudioScene& scene);
    // The bytes of the distinct masks the history holds.
    std::size_t MaskBytes() const;
    void Changed();
    std::string MaskFileName(const StudioScene& scene, std::size_t surface,
                             const std::string& folder) const;

    std::unique_ptr<TBitmap> photo_;
    std::vector<StudioScene> history_;
    std::size_t at_ = 0;
    std::size_t savedAt_ = 0;
    std::size_t version_ = 0;
    bool ownFile_ = false;
    std::size_t historyMaskBytes_ = kHistoryMaskBytes;
    std::string manifestPath_;
    // The masks the autosave holds, by surface: written again only when they changed.
    std::vector<std::shared_ptr<const SurfaceMask>> autosaved_;
};
