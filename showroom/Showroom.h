#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quote/ProductText.h"
#include "quote/Quote.h"
#include "scene/Design.h"
#include "scene/SceneDescription.h"
#include "showroom/DesignText.h"
#include "showroom/ShortlistFile.h"

class TBitmap;
class TImageDataItem;
class TPicture;
class TRoScene;
class TzrResourceCollection;

namespace scene {
class DesignComposer;
class DesignSession;
}  // namespace scene

namespace showroom {

class ShowroomListener;

// What the design sheet says of one surface of a design.
struct SheetSurface {
    std::string surface;  // the surface's display name: "Cabinet fronts"
    std::string finish;   // the finish's name, or kAsPictured
    // The finish's thumbnail as the library holds it (owned by the library, valid while it
    // is open); null as pictured or when the library holds none.
    const TBitmap* thumbnail = nullptr;
};

struct SheetDesign {
    scene::Design design = scene::Design(0);
    std::string code;                    // "c14-t4-f04"
    std::vector<SheetSurface> surfaces;  // in layer order
    // What it costs (Showroom::QuoteOf), where the library has product data; none otherwise.
    std::optional<quote::Quote> quote;
};

// The design sheet's contents but for what the reader's locale decides (date, paper): the
// library's name, the file name it is offered under, and each design it shows, in order.
// The designs' pictures are composed as the sheet is written (Showroom::Composer), one at a
// time, so a long list of large scenes is never held whole.
struct DesignSheetContents {
    std::string library;   // the library's file name without its folder
    std::string fileName;  // "kitchen-navy-gloss.pdf", or "LIBRARY-shortlist.pdf"
    std::vector<SheetDesign> designs;
};

// What the user said to a library (decoding a shortlist file aside) and it made of it.
struct ShortlistOpening {
    // The library the file was made in, when it is another than the one open.
    std::string otherLibrary;
    // The file's codes that name no design of the scene, in the file's order.
    std::vector<std::string> skipped;
};

// One showroom conversation, without a window: the library open and its scene, the design
// on show with undo and redo (scene/DesignSession.h), the comparison of two designs, the
// shortlist, the quote of the design on show (scene/LibraryQuote.h), and what a design sheet
// says. A window draws what it holds and forwards the
// user's events to it; every change is told to the listeners (ShowroomListener.h), once
// complete.
//
// Before a library is open the showroom holds an unopened library and no scene: every
// function then does nothing (those that ask give empty answers). A library that cannot be
// opened, is damaged or shows no usable scene is refused with its error, and the scene on
// show stays as it was: the new one is built whole before it takes the old one's place.
// Another library ends a comparison and empties the shortlist.
class Showroom {
  public:
    // target is the picture on show, which the scene composes onto; it must outlive the
    // showroom. owner is only handed to the libraries opened, which remember it.
    explicit Showroom(TPicture& target, const void* owner = nullptr);
    ~Showroom();
    Showroom(const Showroom&) = delete;
    Showroom& operator=(const Showroom&) = delete;

    void AddListener(ShowroomListener& listener);
    void RemoveListener(ShowroomListener& listener);

    // ---- the library and its scene

    // Opens the library at fileName (read-only, held exclusively) and shows its scene with
    // every surface as pictured; nothing happens when it is the library already open.
    // EShowroom naming the file and the damage for a damaged library (reslib/LibraryOpening.h,
    // the rule zrl and decorrender follow); the library's errors (a missing file, no
    // library) and the scene's (ESceneError) pass through.
    void OpenLibrary(const std::string& fileName);
    // Frees the scene and then the library, which closes the file, as a window's shut-down
    // does; the listeners hear nothing of it. Only destruction may follow.
    void Close();
    bool HasScene() const { return session_ != nullptr; }
    // The file name of the library open, as given; empty before one is open.
    const std::string& LibraryFileName() const { return libraryFileName_; }
    // The same without its folder, as captions and files name it.
    std::string LibraryName() const;
    // The library: open once one is; null only after Close.
    TzrResourceCollection* Library() const { return library_.get(); }
    // The scene's layers, one a surface in layer order; null before a scene is on show.
    TRoScene* Scene() const { return scene_.get(); }
    const scene::SceneDescription& Description() const { return description_; }
    int SurfaceCount() const { return static_cast<int>(description_.surfaces.size()); }
    // The base picture; null before a scene is on show.
    const TBitmap* BasePicture() const { return base_.get(); }
    // The thumbnails of a surface, one item a finish in row order, named as the library
    // stores them; an item whose resource is missing draws nothing. Empty for no surface.
    std::vector<TImageDataItem*> Thumbnails(int surface) const;
    // The name of a finish: its display name, or its thumbnail as the library stores it;
    // empty for no finish.
    std::string FinishName(int surface, int row) const;
    // A finish's display name only, as a picker's tooltip gives it; empty for none.
    std::string FinishHint(int surface, int row) const;

    // ---- the design on show

    const scene::Design& Current() const;
    // Its code ("c14-t4-f04"); empty before a scene is on show.
    std::string CurrentCode() const;
    // Each surface's name and finish, in layer order.
    std::vector<SurfaceFinish> CurrentFinishes() const;
    // The picture's tooltip: a line per surface, then "Design code: " and the code.
    std::string CurrentSummary() const;
    // The file name a saved picture is offered under (PictureFileName).
    std::string PictureFileName() const;
    // The design's picture at full size, also while the base picture is being compared;
    // null before a scene is on show.
    const TBitmap* DesignPicture() const;

    // The user's steps (scene/DesignSession.h). A row outside a surface's finishes is the
    // scene's error, and nothing changes; a surface outside the scene does nothing.
    void Choose(int surface, int row);
    void ResetAll();
    void ResetSurface(int surface);
    // Shows the design a code names as the user's choices in layer order, after a reset;
    // ESceneError naming the surface and its valid thumbnails for a code of no design.
    void OpenDesign(const std::string& code);
    bool CanUndo() const;
    bool CanRedo() const;
    // One step back or forward; false, and nothing changes, when there is none.
    bool Undo();
    bool Redo();
    // The bare base picture on show while a button is held on the picture.
    void BeginBaseCompare();
    void EndBaseCompare();

    // ---- what the design on show costs (scene/LibraryQuote.h)

    // Whether the library holds product data, readable or not: a window shows the quote of
    // such a library from the start.
    bool HasProductData() const { return products_.has_value() || !productsProblem_.empty(); }
    // Why the library's product data cannot be read (its error's message); empty when it
    // can, or when it has none. The scene is shown all the same.
    const std::string& ProductsProblem() const { return productsProblem_; }
    // The quote of the design on show, kept as it changes (ShowroomListener::QuoteChanged):
    // a line per surface given a finish, every line without a price when the library has no
    // readable product data. No lines before a scene is on show.
    const quote::Quote& CurrentQuote() const { return quote_; }
    // The quote of any design of the scene, priced alike.
    quote::Quote QuoteOf(const scene::Design& design) const;

    // ---- two designs compared

    // The design on show becomes A, kept with its picture, and stays beside B, the design
    // on show from then on, until EndCompareDesigns; false, and nothing happens, while
    // comparing or before a scene is on show.
    bool CompareDesigns();
    void EndCompareDesigns();
    bool ComparingDesigns() const { return compareA_ != nullptr; }
    // A's code and picture while comparing (empty, and null, otherwise).
    std::string CodeA() const;
    const TBitmap* PictureA() const;

    // ---- the shortlist, in the order added; it lasts until another library is opened

    // Keeps the design on show; a design already kept is selected instead.
    void AddToShortlist();
    // Shows the entry's design as one step (undo goes back); nothing for no entry.
    void ShowShortlisted(int index);
    void RemoveFromShortlist(int index);
    const std::vector<scene::Design>& Shortlist() const { return shortlist_; }
    std::string ShortlistCode(int index) const;
    // The shortlist as its file holds it (ShortlistFile.h), named by the library open.
    ShortlistFile ShortlistToSave() const;
    // Replaces the shortlist by the designs of the file at fileName, each once, in the
    // file's order: codes that name no design of the scene are skipped, and told in the
    // answer with the library the file was made in when that is another. EShowroom for a
    // file that cannot be read or is no shortlist; the shortlist is then as it was. Nothing
    // before a scene is on show.
    ShortlistOpening OpenShortlist(const std::string& fileName);

    // ---- the design sheet

    // The shortlist whenever it holds designs, in its order; else the design on show. No
    // designs before a scene is on show.
    DesignSheetContents DesignSheet() const;
    // A composer of this scene's designs (scene/DesignComposer.h), valid while the library
    // is open; null before a scene is on show.
    std::unique_ptr<scene::DesignComposer> Composer() const;

  private:
    struct Built;
    // Drops the comparison and the shortlist, telling the listeners.
    void ClearConversation();
    // Tells the listeners that the design on show changed, and then, when it is another
    // design than the one last quoted, that its quote did.
    void TellDesignChanged();
    template <typename Call>
    void Tell(Call call);

    TPicture& target_;
    const void* owner_;
    std::vector<ShowroomListener*> listeners_;
    // The scene goes before its library, the session before the scene.
    std::unique_ptr<TzrResourceCollection> library_;
    std::string libraryFileName_;
    scene::SceneDescription description_;
    std::unique_ptr<TBitmap> base_;
    std::vector<std::vector<std::unique_ptr<TImageDataItem>>> thumbnails_;
    std::unique_ptr<TRoScene> scene_;
    std::unique_ptr<scene::DesignSession> session_;
    scene::Design compareDesignA_ = scene::Design(0);
    std::unique_ptr<TBitmap> compareA_;
    std::vector<scene::Design> shortlist_;
    std::optional<quote::LibraryProducts> products_;
    std::string productsProblem_;
    quote::Quote quote_;
    // The design quote_ prices; none before a scene is on show.
    std::optional<scene::Design> quoted_;
};

}  // namespace showroom
