#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "decorstudio/model/AssistedMask.h"
#include "decorstudio/model/LineSnap.h"
#include "decorstudio/model/StudioDocument.h"

// What the pointer does on the photograph, for the surface being worked on: the window
// forwards its presses, moves and releases in the photograph's pixel coordinates and draws
// what the tools say is in progress.
//
//   Box      drag a box around the surface: the assisted mask starts over from it
//   Inside   click a point of the surface (after a box): the mask is cut again with it; on a
//            mask an undo brought back, its box and points are taken up again first
//   Outside  click a point that is not the surface
//   Polygon  click its corners; Finish (double click, Enter) adds its inside to the mask
//   Brush    drag to add to the mask, Eraser to take from it, BrushRadius() pixels about
//   Corners  on a surface without corners, click them in the order (0, 0), (W, 0), (W, H),
//            (0, H); then drag any of them
//
// With snapping on (the default), a polygon's edges snap to the photograph's straight edges
// and a dragged corner to their crossings, within the press's pick distance.
//
// Each finished gesture is one edit of the document (one step of undo); a gesture that the
// document or the mask refuses leaves it as it was and its error passes through.
class StudioTools {
  public:
    enum class Tool { Box, Inside, Outside, Polygon, Brush, Eraser, Corners };

    explicit StudioTools(StudioDocument& document);
    ~StudioTools();

    void SetSurface(int surface);
    int Surface() const { return surface_; }
    void SetTool(Tool tool);
    Tool Current() const { return tool_; }
    void SetBrushRadius(double radius) { brushRadius_ = radius; }
    double BrushRadius() const { return brushRadius_; }
    void SetSnap(bool snap) { snap_ = snap; }
    bool Snap() const { return snap_; }

    // pick: how near, in photograph pixels, a press must be to a corner to take it.
    void Press(decorscene::PointD p, double pick);
    void Move(decorscene::PointD p);
    void Release(decorscene::PointD p);
    // Closes the polygon being drawn and adds it to the mask.
    void Finish();
    // Drops the gesture in progress.
    void Cancel();

    // What to draw. The box being dragged; the polygon's corners so far; the points marked
    // since the box; the corners shown (being dragged, or the surface's own); the mask shown
    // (the stroke in progress laid on the surface's mask, or that mask; null for none).
    std::optional<std::array<decorscene::PointD, 2>> DraggedBox() const { return box_; }
    const std::vector<decorscene::PointD>& Polygon() const { return polygon_; }
    const std::vector<std::pair<decorscene::PointD, bool>>& Points() const { return points_; }
    // The corners clicked so far on a surface without corners.
    const std::vector<decorscene::PointD>& Placing() const { return placing_; }
    std::optional<std::array<decorscene::PointD, 4>> ShownCorners() const;
    const SurfaceMask* ShownMask() const;

  private:
    const StudioSurface* Current_() const;
    void ApplyMask(const SurfaceMask& mask);
    AssistedMask& Assist();
    const LineSnap& Lines();

    StudioDocument& document_;
    int surface_ = -1;
    Tool tool_ = Tool::Box;
    double brushRadius_ = 12;
    bool snap_ = true;
    double pick_ = 3;  // the last press's pick distance: also how far a snap reaches
    std::unique_ptr<LineSnap> lines_;  // found at the first snap
    std::optional<std::array<decorscene::PointD, 2>> box_;
    std::vector<decorscene::PointD> polygon_;
    std::vector<decorscene::PointD> placing_;
    std::vector<std::pair<decorscene::PointD, bool>> points_;
    std::optional<std::array<decorscene::PointD, 4>> dragCorners_;
    int dragged_ = -1;
    std::optional<SurfaceMask> stroke_;  // the mask with the brush stroke in progress
    decorscene::PointD last_;
    // The assisted mask's session, and the mask it made last: a session whose mask is no
    // longer the surface's (an undo, another tool) needs a new box.
    std::unique_ptr<AssistedMask> assist_;
    std::shared_ptr<const SurfaceMask> assisted_;
    // The box and points that made each of the last assisted masks, for taking one up again.
    struct Recipe {
        std::weak_ptr<const SurfaceMask> mask;
        std::array<decorscene::PointD, 2> box;
        std::vector<std::pair<decorscene::PointD, bool>> points;
    };
    std::vector<Recipe> recipes_;
    std::array<decorscene::PointD, 2> lastBox_{};
    void Remember();
};
