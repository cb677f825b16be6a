#pragma once

#include <cstdint>
#include <string_view>

// Seeded procedural noise and random numbers of our own, so the generated pictures are the
// same bytes on every platform: integer hashing picks lattice values, and the interpolation
// uses only the four basic IEEE operations and floor (no library random distributions,
// no transcendental functions).
namespace kitchen::gen {

constexpr std::uint32_t Mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

constexpr std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    const std::uint32_t hy = Mix32(static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed);
    return Mix32(static_cast<std::uint32_t>(x) * 0x8da6b343u ^ hy);
}

// Uniform in [0, 1) from a hash value.
constexpr double Unit(std::uint32_t h) {
    return double(h >> 8) / double(1u << 24);
}

// A stable seed from a text (32-bit FNV-1a).
constexpr std::uint32_t SeedOf(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return Mix32(h);
}

// Gradient (Perlin) noise on the unit lattice, roughly in [-1, 1], 0 at lattice points.
double Gradient(double x, double y, std::uint32_t seed);

// Fractal sum of gradient noise: `octaves` layers, each twice the frequency and half the
// amplitude of the one before, normalised to about [-1, 1]. `footprint` is the size of one
// pixel in noise units: layers finer than a pixel fade out instead of aliasing.
double Fbm(double x, double y, std::uint32_t seed, int octaves, double footprint = 0);
// Like Fbm, summing absolute values: billowy, in [0, about 1].
double Turbulence(double x, double y, std::uint32_t seed, int octaves, double footprint = 0);

// Cellular (Worley) noise: one jittered point per lattice cell. f1 and f2 are the distances
// to the nearest and second nearest points, id identifies the nearest point's cell.
struct CellSample {
    double f1 = 0;
    double f2 = 0;
    std::uint32_t id = 0;
};
CellSample Cellular(double x, double y, std::uint32_t seed);

// A small deterministic generator (SplitMix64).
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // Uniform in [0, 1).
    double NextUnit();
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * NextUnit(); }

  private:
    std::uint64_t state_;
};

}  // namespace kitchen::gen
