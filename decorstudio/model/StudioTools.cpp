/*
 * Turns presses, moves and releases on the photograph into edits of the document. Press starts a
 * gesture in one of the optional members, Move changes that private copy, and Release or Finish
 * clears it and hands the result to the document as a single edit. Inside and Outside clicks, and
 * the fourth placed corner, edit at once in Press. Assisted masks also keep a session, which is
 * matched to the surface's mask by pointer before it is used again.
 */
#include "decorstudio/model/StudioTools.h"

#include <algorithm>
#include <cmath>

#include "decorstudio/model/DecorStudioErrors.h"

StudioTools::StudioTools(StudioDocument& document) : document_(document) {}

StudioTools::~StudioTools() = default;

// Null when surface_ is -1 or past the end, as it can be after an undo takes a surface away. The
// pointer reaches into the document's present state, so fetch it again after an edit.
const StudioSurface* StudioTools::Current_() const {
    const auto& surfaces = document_.Scene().surfaces;
    return surface_ >= 0 && surface_ < static_cast<int>(surfaces.size()) ? &surfaces[surface_]
                                                                         : nullptr;
}

// Choosing the same surface again keeps its gesture and session. The recipes stay too, so coming
// back to a surface lets a click take up its box and points.
void StudioTools::SetSurface(int surface) {
    if (surface != surface_) {
        Cancel();
        assist_.reset();
        assisted_.reset();
        points_.clear();
        surface_ = surface;
    }
}

void StudioTools::SetTool(Tool tool) {
    Cancel();
    tool_ = tool;
}

AssistedMask& StudioTools::Assist() {
    if (!assist_) {
        assist_ = std::make_unique<AssistedMask>(document_.Photo());
    }
    return *assist_;
}

const LineSnap& StudioTools::Lines() {
    if (!lines_) {
        lines_ = std::make_unique<LineSnap>(document_.Photo());
    }
    return *lines_;
}

// Reads assisted_, lastBox_ and points_, so callers set all three first.
void StudioTools::Remember() {
    // Masks no state holds any more are forgotten; the last few are kept.
    std::erase_if(recipes_, [](const Recipe& r) { return r.mask.expired(); });
    if (recipes_.size() >= 64) {
        recipes_.erase(recipes_.begin());
    }
    recipes_.push_back({assisted_, lastBox_, points_});
}

// The document may leave out pixels of other surfaces, so the mask it stores can differ from this
// one. That is why callers read assisted_ back from Current_().
void StudioTools::ApplyMask(const SurfaceMask& mask) {
    document_.SetMask(surface_, mask);
}

std::optional<std::array<decorscene::PointD, 4>> StudioTools::ShownCorners() const {
    if (dragCorners_) {
        return dragCorners_;
    }
    const StudioSurface* s = Current_();
    return s ? s->spec.corners : std::nullopt;
}

const SurfaceMask* StudioTools::ShownMask() const {
    if (stroke_) {
        return &*stroke_;
    }
    const StudioSurface* s = Current_();
    return s && s->mask ? s->mask.get() : nullptr;
}

void StudioTools::Press(decorscene::PointD p, double pick) {
    const StudioSurface* s = Current_();
    if (s == nullptr) {
        throw EDecorStudio("add a surface first");
    }
    last_ = p;
    pick_ = pick;
    switch (tool_) {
        case Tool::Box:
            // Both corners start at the press, so a release without a move gives a box of no size.
            box_ = {{p, p}};
            break;
        case Tool::Inside:
        case Tool::Outside: {
            const bool inside = tool_ == Tool::Inside;
            // A session whose mask was replaced since (an undo, the brush) takes up the box
            // and points of the mask shown, when it made it.
            if (!assist_ || !assist_->HasBox() || assisted_ != s->mask) {
                const auto recipe = std::find_if(
                    recipes_.begin(), recipes_.end(),
                    [s](const Recipe& r) { return s->mask && r.mask.lock() == s->mask; });
                if (recipe == recipes_.end()) {
                    throw EDecorStudio("drag a box around the surface first");
                }
                const Recipe taken = *recipe;
                Assist().Replay(taken.box[0], taken.box[1], taken.points);
                lastBox_ = taken.box;
                points_ = taken.points;
                assisted_ = s->mask;
            }
            SurfaceMask mask = Assist().AddPoint(p, inside);
            ApplyMask(mask);
            // Recorded after the edit has gone through, so a refused click is not added to
            // points_.
            points_.emplace_back(p, inside);
            assisted_ = Current_()->mask;
            Remember();
            break;
        }
        case Tool::Polygon:
            polygon_.push_back(p);
            break;
        case Tool::Brush:
        case Tool::Eraser: {
            const Tool t = tool_;
            // Works on a copy: the stored mask is shared with the history and must not change
            // under it.
            stroke_ = s->mask ? *s->mask
                              : SurfaceMask(document_.Photo().Width(), document_.Photo().Height());
            // A stroke of no length paints a disc, so a click alone leaves a mark.
            stroke_->Stroke(p, p, brushRadius_, t == Tool::Brush);
            break;
        }
        case Tool::Corners: {
            if (!s->spec.corners) {
                placing_.push_back(p);
                if (placing_.size() == 4) {
                    const std::array<decorscene::PointD, 4> corners{placing_[0], placing_[1],
                                                                    placing_[2], placing_[3]};
                    // Emptied before the edit, so if these corners are refused the next click
                    // begins a new set of four.
                    placing_.clear();
                    document_.SetCorners(surface_, corners);
                }
                return;
            }
            // Takes the nearest corner within pick. With pick 3 and distances 5, 2.5, 2 and 9,
            // best falls to 2.5, then 2, and corner 2 is dragged.
            double best = pick;
            dragged_ = -1;
            for (int i = 0; i < 4; ++i) {
                const decorscene::PointD& c = (*s->spec.corners)[i];
                const double d = std::hypot(c.x - p.x, c.y - p.y);
                if (d <= best) {
                    best = d;
                    dragged_ = i;
                }
            }
            if (dragged_ >= 0) {
                dragCorners_ = s->spec.corners;
            }
            break;
        }
    }
}

void StudioTools::Move(decorscene::PointD p) {
    if (box_) {
        (*box_)[1] = p;
    } else if (stroke_) {
        stroke_->Stroke(last_, p, brushRadius_, tool_ == Tool::Brush);
    } else if (dragCorners_ && dragged_ >= 0) {
        (*dragCorners_)[dragged_] = p;
    }
    // The next brush segment starts where this one ended, which leaves no gaps between moves.
    last_ = p;
}

void StudioTools::Release(decorscene::PointD p) {
    Move(p);
    if (box_) {
        const auto box = *box_;
        // Cleared before the calls that can throw, so a refused box does not stay in progress. The
        // stroke and the corners below are treated the same way.
        box_.reset();
        SurfaceMask mask = Assist().SetBox(box[0], box[1]);
        points_.clear();
        ApplyMask(mask);
        assisted_ = Current_()->mask;
        lastBox_ = box;
        Remember();
    } else if (stroke_) {
        SurfaceMask mask = std::move(*stroke_);
        stroke_.reset();
        ApplyMask(mask);
    } else if (dragCorners_) {
        auto corners = *dragCorners_;
        if (snap_ && dragged_ >= 0) {
            // Snapping waits for the release, so the corner follows the pointer while dragged;
            // without a crossing in reach it stays where it was dropped.
            if (const auto crossing = Lines().Crossing(corners[dragged_], pick_)) {
                corners[dragged_] = *crossing;
            }
        }
        dragCorners_.reset();
        dragged_ = -1;
        document_.SetCorners(surface_, corners);
    }
}

void StudioTools::Finish() {
    // Fewer than three corners enclose nothing, so they are dropped without an edit.
    if (tool_ != Tool::Polygon || polygon_.size() < 3 || Current_() == nullptr) {
        polygon_.clear();
        return;
    }
    const StudioSurface& s = *Current_();
    SurfaceMask mask =
        s.mask ? *s.mask : SurfaceMask(document_.Photo().Width(), document_.Photo().Height());
    mask.FillPolygon(snap_ ? Lines().Polygon(polygon_, pick_) : polygon_, true);
    polygon_.clear();
    ApplyMask(mask);
}

// Leaves the assisted session and points_ alone. SetTool calls this, and a box drawn with one tool
// must still be there for the Inside clicks that follow.
void StudioTools::Cancel() {
    box_.reset();
    placing_.clear();
    polygon_.clear();
    stroke_.reset();
    dragCorners_.reset();
    dragged_ = -1;
}
