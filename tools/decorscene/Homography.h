#pragma once

#include <array>
#include <optional>

#include "tools/decorscene/SceneManifest.h"

namespace decorscene {

// A plane projective map, 3 x 3, row-major: (x, y) goes to
// ((m0 x + m1 y + m2) / w, (m3 x + m4 y + m5) / w) with w = m6 x + m7 y + m8.
class Homography {
  public:
    Homography() = default;
    explicit Homography(const std::array<double, 9>& m) : m_(m) {}

    // The map that takes the rectangle (0, 0), (W, 0), (W, H), (0, H) to the four points, in
    // that order; nullopt when they are degenerate (three on a line).
    static std::optional<Homography> FromRectangle(double width, double height,
                                                   const std::array<PointD, 4>& corners);
    // A scale and translation: (X, Y) mm to (left + X / s, bottom - Y / s) pixels.
    static Homography Flat(double left, double bottom, double mmPerPixel);

    // The image of p; w (the homogeneous divisor) in *w when asked, for telling which side
    // of the horizon p lies.
    PointD Apply(PointD p, double* w = nullptr) const;
    // The inverse map; nullopt for a singular one.
    std::optional<Homography> Inverse() const;
    const std::array<double, 9>& Matrix() const { return m_; }

  private:
    std::array<double, 9> m_{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// Whether the four points, in order, make a convex quadrilateral with no three on a line
// (either turning direction).
bool IsConvexQuadrilateral(const std::array<PointD, 4>& p);

}  // namespace decorscene
