/*
 * Maps between a flat surface in millimetres and its picture in pixels by 3 x 3 projective
 * matrices. FromRectangle finds the matrix from four corner pairs by solving eight linear
 * equations, Flat writes it down directly for a view without perspective, and Apply and Inverse
 * use the result in either direction. Degenerate input comes back as nullopt, so callers must test
 * for it. IsConvexQuadrilateral is a separate check on four corners, which FromRectangle does not
 * make itself.
 */
#include "tools/decorscene/Homography.h"

#include <cmath>
#include <utility>

namespace decorscene {

namespace {

// Solves the n x n system a x = b in place by Gaussian elimination with partial pivoting;
// false when it is singular.
template <int N>
bool Solve(std::array<std::array<double, N + 1>, N>& a) {
    for (int col = 0; col < N; ++col) {
        int pivot = col;
        for (int row = col + 1; row < N; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) {
                pivot = row;
            }
        }
        // The pivot is the largest entry left in the column, so if even that is nearly zero no row
        // can supply a divisor.
        if (std::fabs(a[pivot][col]) < 1e-12) {
            return false;
        }
        std::swap(a[col], a[pivot]);
        // Clears the column above the pivot as well as below it, so the matrix ends up diagonal
        // and one division per row gives the solution, with no back substitution.
        for (int row = 0; row < N; ++row) {
            if (row == col) {
                continue;
            }
            const double f = a[row][col] / a[col][col];
            for (int k = col; k <= N; ++k) {
                a[row][k] -= f * a[col][k];
            }
        }
    }
    for (int row = 0; row < N; ++row) {
        a[row][N] /= a[row][row];
    }
    return true;
}

double Cross(PointD o, PointD a, PointD b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::optional<Homography> Homography::FromRectangle(double width, double height,
                                                    const std::array<PointD, 4>& corners) {
    const std::array<PointD, 4> from = {PointD{0, 0}, PointD{width, 0}, PointD{width, height},
                                        PointD{0, height}};
    // x' (g x + h y + 1) = a x + b y + c, likewise y', with m8 = 1.
    std::array<std::array<double, 9>, 8> a{};
    for (int i = 0; i < 4; ++i) {
        const double x = from[i].x;
        const double y = from[i].y;
        const double u = corners[i].x;
        const double v = corners[i].y;
        // Multiplying out gives a x + b y + c - u x g - u y h = u, one row for u and one for v per
        // corner. The corner (W, 0), for example, gives {W, 0, 1, 0, 0, 0, -u W, 0, u}.
        a[2 * i] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        a[2 * i + 1] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
    }
    if (!Solve<8>(a)) {
        return std::nullopt;
    }
    std::array<double, 9> m{};
    for (int i = 0; i < 8; ++i) {
        m[i] = a[i][8];
    }
    m[8] = 1;
    return Homography(m);
}

Homography Homography::Flat(double left, double bottom, double mmPerPixel) {
    // The minus sign turns Y, which runs up the surface, into pixel rows, which run down. With
    // left 10, bottom 200 and 2 mm per pixel, (40, 60) mm lands on pixel (30, 170).
    return Homography({1 / mmPerPixel, 0, left, 0, -1 / mmPerPixel, bottom, 0, 0, 1});
}

PointD Homography::Apply(PointD p, double* w) const {
    const double d = m_[6] * p.x + m_[7] * p.y + m_[8];
    if (w != nullptr) {
        *w = d;
    }
    return {(m_[0] * p.x + m_[1] * p.y + m_[2]) / d, (m_[3] * p.x + m_[4] * p.y + m_[5]) / d};
}

std::optional<Homography> Homography::Inverse() const {
    const auto& m = m_;
    // The cofactors of the first row serve twice: they give the determinant and, divided by it,
    // the first column of the inverse.
    const double c0 = m[4] * m[8] - m[5] * m[7];
    const double c1 = m[5] * m[6] - m[3] * m[8];
    const double c2 = m[3] * m[7] - m[4] * m[6];
    const double det = m[0] * c0 + m[1] * c1 + m[2] * c2;
    if (!std::isfinite(det) || std::fabs(det) < 1e-300) {
        return std::nullopt;
    }
    return Homography(
        {c0 / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det, c1 / det,
         (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det, c2 / det,
         (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det});
}

bool IsConvexQuadrilateral(const std::array<PointD, 4>& p) {
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        // This equals the product of the two side lengths and the sine of the angle between them,
        // so the comparison below is in effect sine against 1e-9.
        const double turn = Cross(p[i], p[(i + 1) % 4], p[(i + 2) % 4]);
        // Relative to the sides' lengths, so that a tiny or a huge quadrilateral are judged
        // alike.
        const double ax = p[(i + 1) % 4].x - p[i].x, ay = p[(i + 1) % 4].y - p[i].y;
        const double bx = p[(i + 2) % 4].x - p[(i + 1) % 4].x;
        const double by = p[(i + 2) % 4].y - p[(i + 1) % 4].y;
        const double scale = std::hypot(ax, ay) * std::hypot(bx, by);
        // Written as !(scale > 0) so that NaN coordinates are refused along with a side of length
        // zero, as from a repeated corner.
        if (!(scale > 0) || std::fabs(turn) <= 1e-9 * scale) {
            return false;
        }
        (turn > 0 ? positive : negative)++;
    }
    // Mixed signs mean a dent or crossing sides: (0, 0), (1, 1), (1, 0), (0, 1) turns twice each
    // way and is refused.
    return positive == 4 || negative == 4;
}

}  // namespace decorscene
