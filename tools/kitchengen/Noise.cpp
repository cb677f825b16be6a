#include "tools/kitchengen/Noise.h"

#include <cmath>

#include "tools/kitchengen/Rgb.h"

namespace kitchen::gen {

namespace {

// The quintic has zero first and second derivatives at 0 and 1, so neighbouring cells join without
// visible creases.
double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// Eight gradient directions of unit length.
constexpr double kDiagonal = 0.70710678118654752;
constexpr double kGradX[8] = {1, -1, 0, 0, kDiagonal, -kDiagonal, kDiagonal, -kDiagonal};
constexpr double kGradY[8] = {0, 0, 1, -1, kDiagonal, kDiagonal, -kDiagonal, -kDiagonal};

inline double Dot(std::uint32_t h, double dx, double dy) {
    return kGradX[h & 7u] * dx + kGradY[h & 7u] * dy;
}

// Rounds down before the cast, so -0.5 falls in cell -1 and not in cell 0. The result must fit in
// 32 bits.
std::int32_t Cell(double v) {
    return static_cast<std::int32_t>(Floor(v));
}

// Layers finer than about half a pixel fade out.
double LayerWeight(double frequency, double footprint) {
    if (footprint <= 0) {
        return 1.0;
    }
    const double w = frequency * footprint;
    // Pixel size measured in cells of this layer. With footprint 0.1, frequencies 1 and 2 count
    // fully, 4 gives 0.4 and weight 0.74, and 8 gives 0.8 and drops out.
    if (w >= 0.7) {
        return 0.0;
    }
    if (w <= 0.25) {
        return 1.0;
    }
    const double t = (w - 0.25) / 0.45;
    return 1.0 - t * t * (3.0 - 2.0 * t);
}

// The octaves of a fractal sum: octave i at twice the frequency and half the amplitude of
// the one before, each layer's value (layer(i, frequency, weight)) weighed by its amplitude,
// the sum divided by the amplitudes' so that more octaves do not make it larger.
template <typename Layer>
double OctaveMean(int octaves, double footprint, Layer layer) {
    double sum = 0;
    double norm = 0;
    double amplitude = 1.0;
    double frequency = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * layer(i, frequency, LayerWeight(frequency, footprint));
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2.0;
    }
    return sum / norm;
}

}  // namespace

double Gradient(double x, double y, std::uint32_t seed) {
    const double fx = Floor(x);
    const double fy = Floor(y);
    const std::int32_t ix = Cell(fx);
    const std::int32_t iy = Cell(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    const double n00 = Dot(Hash(ix, iy, seed), dx, dy);
    const double n10 = Dot(Hash(ix + 1, iy, seed), dx - 1.0, dy);
    const double n01 = Dot(Hash(ix, iy + 1, seed), dx, dy - 1.0);
    const double n11 = Dot(Hash(ix + 1, iy + 1, seed), dx - 1.0, dy - 1.0);
    const double u = Fade(dx);
    const double v = Fade(dy);
    const double a = n00 + (n10 - n00) * u;
    const double b = n01 + (n11 - n01) * u;
    // At a cell's centre each corner adds at most 0.707 before averaging, so 1.4 stretches the
    // peak to about 0.99.
    return 1.4 * (a + (b - a) * v);
}

double Fbm(double x, double y, std::uint32_t seed, int octaves, double footprint) {
    const auto layer = [&](int i, double frequency, double weight) {
        if (weight <= 0) {
            return 0.0;
        }
        // Each layer is shifted so the lattice points of the layers do not line up.
        const double shift = 17.31 * double(i);
        return weight * Gradient(x * frequency + shift, y * frequency - shift, seed + 101u * i);
    };
    return OctaveMean(octaves, footprint, layer) * 1.6;
}

double Turbulence(double x, double y, std::uint32_t seed, int octaves, double footprint) {
    const auto layer = [&](int i, double frequency, double weight) {
        const double shift = 11.73 * double(i);
        // A faded layer tends to its mean, not to 0, so the tone stays.
        const double n =
            std::fabs(Gradient(x * frequency + shift, y * frequency + shift, seed + 131u * i));
        return weight * n + (1.0 - weight) * 0.3;
    };
    return OctaveMean(octaves, footprint, layer) * 1.8;
}

CellSample Cellular(double x, double y, std::uint32_t seed) {
    const double fx = Floor(x);
    const double fy = Floor(y);
    const std::int32_t ix = Cell(fx);
    const std::int32_t iy = Cell(fy);
    double best = 1e9;
    double second = 1e9;
    std::uint32_t id = 0;
    for (std::int32_t oy = -1; oy <= 1; ++oy) {
        for (std::int32_t ox = -1; ox <= 1; ++ox) {
            const std::uint32_t h = Hash(ix + ox, iy + oy, seed);
            const double px = fx + double(ox) + Unit(h);
            // Rehashing gives an independent second offset; reusing h would put each point on its
            // cell's diagonal.
            const double py = fy + double(oy) + Unit(Mix32(h ^ 0x9e3779b9u));
            const double d2 = (px - x) * (px - x) + (py - y) * (py - y);
            if (d2 < best) {
                // The old nearest must move down before it is overwritten. Distances stay squared
                // until the return, which keeps their order and saves roots.
                second = best;
                best = d2;
                id = h;
            } else if (d2 < second) {
                second = d2;
            }
        }
    }
    return {std::sqrt(best), std::sqrt(second), id};
}

std::uint64_t Random::Next() {
    state_ += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Random::NextUnit() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and rounding cannot
    // reach 1.
    return double(Next() >> 11) / double(std::uint64_t{1} << 53);
}

}  // namespace kitchen::gen
