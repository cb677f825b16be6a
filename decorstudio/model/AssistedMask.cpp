/*
 * Wraps an interactive segmentation session so that its caller works with PointD and SurfaceMask
 * and meets no OpenCV types. Each editing call turns its points into a rectangle or strokes, runs
 * the session inside Guarded and then copies the session's mask out through Current. The session
 * holds the state between calls, so AddPoint refines what the last SetBox or Replay left.
 */
#include "decorstudio/model/AssistedMask.h"

#include "decorstudio/model/DecorStudioErrors.h"
#include "studio/MaskSession.h"
#include "studio/Photograph.h"
#include "studio/StudioErrors.h"

// bgr must stay declared before session: members are built in declaration order, and session is
// constructed from bgr.
struct AssistedMask::Session {
    cv::Mat bgr;
    studio::MaskSession session;
    explicit Session(cv::Mat picture) : bgr(std::move(picture)), session(bgr) {}
};

namespace {

// The module's errors in the model's terms, for the window's report.
template <typename Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const studio::EStudioError& e) {
        throw EDecorStudio(e.Message());
    }
}

}  // namespace

AssistedMask::AssistedMask(const TBitmap& photo)
    : session_(std::make_unique<Session>(studio::BgrOf(photo))) {}

AssistedMask::~AssistedMask() = default;

bool AssistedMask::HasBox() const {
    return session_->session.HasBox();
}

SurfaceMask AssistedMask::Current() const {
    const cv::Mat& mask = session_->session.Mask();
    SurfaceMask out(mask.cols, mask.rows);
    for (int y = 0; y < mask.rows; ++y) {
        const std::uint8_t* row = mask.ptr<std::uint8_t>(y);
        for (int x = 0; x < mask.cols; ++x) {
            // Every nonzero byte counts as surface, so 1 and 255 both come out as marked.
            out.Set(x, y, row[x] != 0);
        }
    }
    return out;
}

SurfaceMask AssistedMask::SetBox(decorscene::PointD a, decorscene::PointD b) {
    Guarded([&] {
        session_->session.SetBox(cv::Rect2d(cv::Point2d(a.x, a.y), cv::Point2d(b.x, b.y)));
    });
    return Current();
}

SurfaceMask AssistedMask::Replay(decorscene::PointD a, decorscene::PointD b,
                                 const std::vector<std::pair<decorscene::PointD, bool>>& points) {
    std::vector<studio::Stroke> strokes;
    for (const auto& [p, inside] : points) {
        studio::Stroke stroke;
        stroke.points = {cv::Point2d(p.x, p.y)};
        stroke.inside = inside;
        strokes.push_back(stroke);
    }
    Guarded([&] {
        // The strokes go in with the box in one call, rather than through AddPoint once per point;
        // their radius keeps Stroke's default.
        session_->session.SetBox(cv::Rect2d(cv::Point2d(a.x, a.y), cv::Point2d(b.x, b.y)), strokes);
    });
    return Current();
}

SurfaceMask AssistedMask::AddPoint(decorscene::PointD p, bool inside, double radius) {
    Guarded([&] {
        studio::Stroke stroke;
        stroke.points = {cv::Point2d(p.x, p.y)};
        stroke.inside = inside;
        stroke.radius = radius;
        session_->session.AddStroke(stroke);
    });
    return Current();
}
