#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "scene/Design.h"

class TRoScene;

namespace scene {

// What one user does with one scene: the choices made, undo and redo over them, the reset
// of everything or of one surface, and the comparison with the base picture. The picture
// it keeps on show is the scene's target, which a choice composes onto as it stands, so
// where masks overlap the picture depends on the order of the clicks, not only on the
// design.
//
// The history is a log of what the user did, never of pictures (a 4000 x 3000 picture is
// 48 MB a step). Undo, redo and the reset of one surface replay the choices that remain, in
// the user's order, from the base picture: each step shows exactly the picture the user saw
// when it was made, and the reset of one surface shows what replaying the choices on the
// other surfaces gives. A replay skips the choices that a later one on the same surface
// has wiped out exactly (DesignSession.cpp says when), so clicking through many finishes of
// a surface does not make undo slower. A step changes the design or the picture: choosing the row
// that is already chosen is a step only when it changes the picture (a mask with grey pixels mixes
// the texture into what is shown), a reset only when there is something to reset. The log
// is unlimited and lives as long as the session; a step after an undo drops what could have
// been redone, as editors do.
class DesignSession {
  public:
    // scene holds the layers, in order, and has the picture on show as its target; base is
    // the base picture. Both must outlive the session. Starts with the base picture on
    // show and every surface as pictured.
    DesignSession(TRoScene& scene, const TBitmap& base);

    int LayerCount() const { return current_.LayerCount(); }
    // The design on show: per surface the last row chosen since it was last reset.
    const Design& Current() const { return current_; }

    // Composes row of layer onto the picture on show (the scene's ApplyTexture) and logs it.
    // The scene's errors pass through (a row outside the layer's textures); the picture and
    // the log are then as they were.
    void Choose(int layer, int row);
    // Every surface as pictured: the base picture on show.
    void ResetAll();
    // layer as pictured, the others as they are: the remaining choices replayed in the
    // user's order. Nothing happens when layer is already as pictured.
    void ResetSurface(int layer);
    // Shows design as one step: the base picture with its finishes composed in layer order,
    // the picture DesignComposer gives. design must be one of this scene's (as
    // ParseDesignCode gives them); a row outside a layer's textures fails with the scene's
    // error before anything changes. Nothing happens when it is the design on show and its
    // picture is already the one of layer order.
    void ShowDesign(const Design& design);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < log_.size(); }
    // Steps back or forward and shows that step's picture; false, and nothing changes, when
    // there is nowhere to go.
    bool Undo();
    bool Redo();

    // Shows the base picture in place of the design's until EndCompare; false, and nothing
    // changes, when already comparing. Every change of the design ends a comparison first,
    // so that nothing is composed onto the base picture shown for comparing.
    bool BeginCompare();
    void EndCompare();
    bool Comparing() const { return compared_ != nullptr; }
    // The design's picture at full size, also while the base picture is being compared.
    const TBitmap& DesignPicture() const;

  private:
    struct Step {
        enum class Kind { kChoose, kResetAll, kResetSurface, kShowDesign };
        Kind kind;
        int layer;
        int row;
        Design shown = Design(0);  // kShowDesign's design
    };
    using Choice = std::pair<int, int>;  // layer, row

    TBitmap& Shown() const;
    void Record(const Step& step);
    // What the log's first done_ steps leave in force: the choices, in the user's order.
    std::vector<Choice> ChoicesInForce() const;
    // Shows the base picture with choices composed in their order, and their design.
    void Replay(const std::vector<Choice>& choices);
    // The choices that leave a trace in the picture replaying them all gives, in order.
    std::vector<Choice> Traced(const std::vector<Choice>& choices);
    static void Apply(const Step& step, std::vector<Choice>& choices);

    TRoScene& scene_;
    const TBitmap& base_;
    Design current_;
    std::vector<Step> log_;
    std::size_t done_ = 0;
    // The choices in force after the first done_ steps, kept so that a choice costs one
    // composition.
    std::vector<Choice> inForce_;
    // While comparing: the design's picture, which the base picture stands in for.
    std::unique_ptr<TBitmap> compared_;
};

}  // namespace scene
