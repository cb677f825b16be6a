#pragma once

#include <opencv2/core.hpp>
#include <span>
#include <vector>

namespace studio {

// A mark the user makes on the photograph: a dot (one point) or a stroke (a polyline), on
// the surface (inside) or off it (outside). Positions in the photograph's continuous pixel
// coordinates; radius in its pixels, 0 for the default: 1 % of the working copy's diagonal,
// at least 3 of its pixels.
struct Stroke {
    std::vector<cv::Point2d> points;
    bool inside = true;
    double radius = 0;
};

// The assisted mask of one surface, made from a box around it and strokes inside and outside
// it, that follows the surface's own edges and leaves out what stands on it.
//
// Each point of a stroke also marks the even patch around it: the pixels joined to it whose
// colour stays within a few levels of its own, up to 15 % of the working copy's diagonal
// away; so one click on a box standing on the floor takes the whole box out.
//
// The box and a margin around it (5 % of its size, at least 8 pixels) are scaled down to a
// working copy of at most kWorkingPixels; GrabCut (OpenCV's graph cut over two five-part
// Gaussian colour mixtures) labels it: outside the box and under outside strokes
// "background", under inside strokes "surface", the rest decided by the cut. SetBox runs
// kBoxIterations from colour models made afresh; each later stroke runs kStrokeIterations
// that start from the models of the run before, so a stroke changes the mask locally
// instead of starting over. The working labels are then brought to full resolution: bilinear
// away from the edge, and along the edge only (the working copy's edge pixels and their
// neighbours, a band about three working pixels wide) each photograph pixel takes the label
// its own colour argues for under the two colour mixtures, weighed against the scaled-up
// label, then a 3 x 3 majority. Strokes are laid on the result at full resolution, and
// nothing outside the box but an inside stroke is surface.
//
// The photograph is shared, not copied: it must outlive the session and keep its pixels.
// The session is not copied either (its images would be shared); an undo replays the box
// and the strokes, or keeps copies of Mask().
class MaskSession {
  public:
    static constexpr double kWorkingPixels = 300'000;
    static constexpr int kBoxIterations = 5;
    static constexpr int kStrokeIterations = 1;

    // bgr: 8-bit, three channels, not empty; EStudioError otherwise.
    explicit MaskSession(const cv::Mat& bgr);
    MaskSession(const MaskSession&) = delete;
    MaskSession& operator=(const MaskSession&) = delete;
    MaskSession(MaskSession&&) = default;
    MaskSession& operator=(MaskSession&&) = default;

    // Starts over with the box (x0, y0) to (x1, y1), in either order, and segments it.
    // EStudioError when the box is not at least 4 pixels each way inside the photograph,
    // or leaves no photograph outside it to learn the background from (then give outside
    // strokes with SetBox(box, strokes)); the session is then unchanged.
    void SetBox(const cv::Rect2d& box);
    // The same with strokes known from the start (the command line's points): one
    // segmentation with all of them.
    void SetBox(const cv::Rect2d& box, std::span<const Stroke> strokes);
    // Adds strokes and segments again from the previous colour models. EStudioError, the
    // session unchanged, before a box or for a point outside the photograph (naming it).
    void AddStrokes(std::span<const Stroke> strokes);
    void AddStroke(const Stroke& stroke) { AddStrokes(std::span<const Stroke>(&stroke, 1)); }

    bool HasBox() const { return !box_.empty(); }
    // The box in whole photograph pixels, and every stroke since it, in order: what an undo
    // replays.
    const cv::Rect& Box() const { return box_; }
    const std::vector<Stroke>& Strokes() const { return strokes_; }
    // The mask at the photograph's size, 8-bit: 255 on the surface, 0 elsewhere (all 0
    // before a box).
    const cv::Mat& Mask() const { return mask_; }
    // The working copy's size (for the benchmark and the window's progress).
    cv::Size WorkingSize() const { return working_.size(); }

  private:
    void CheckStrokes(std::span<const Stroke> strokes) const;
    void PaintWorking(const Stroke& stroke);
    void Segment(int iterations, int mode);
    void Refine();
    double WorkingRadius(const Stroke& stroke) const;

    cv::Mat photo_;
    cv::Rect box_;        // in photograph pixels
    cv::Rect region_;     // the box and its margin, in photograph pixels
    double scale_ = 1;    // working pixels per photograph pixel
    cv::Mat working_;     // the region scaled down
    cv::Mat labels_;      // GrabCut's labels of the working copy
    cv::Mat background_;  // GrabCut's colour models, kept from stroke to stroke
    cv::Mat foreground_;
    std::vector<Stroke> strokes_;
    cv::Mat mask_;
};

}  // namespace studio
