/*
 * Finds which board, tile or stave lies under a point of the floor or worktop, and where in it the
 * point falls. LayFloor and LayWorktop choose a pattern from the material's family and piece
 * width. The pattern turns world centimetres into u and v for the painters, a hash that identifies
 * the piece and the distance to its nearest edge, and JointCoverage adds the share of the pixel
 * that the joint takes.
 */
#include "tools/kitchengen/Layouts.h"

#include <cmath>

#include "tools/kitchengen/Noise.h"

namespace kitchen::gen {

namespace {

// Rounds down below zero too, where a plain cast would not: x = -5 with boards 18 wide gives
// column -1 and 13 cm across, so offsets within a piece stay non-negative.
std::int32_t Index(double v) {
    return static_cast<std::int32_t>(Floor(v));
}

// Boards run along z, each column shifted by a hashed part of a length so that end joints do not
// line up. At x = 40 with boards 18 wide, column 2 starts at 36, across is 4 and v is -5.
LaidPoint Planks(const Material& m, double x, double z, double fpX, double fpZ) {
    const std::uint32_t seed = m.seed;
    const double w = m.pieceWidth;
    const double len = m.pieceLength;
    const std::int32_t column = Index(x / w);
    const double across = x - column * w;
    const double shift = len * Unit(Hash(column, 7, seed));
    const std::int32_t row = Index((z + shift) / len);
    const double along = z + shift - row * len;
    const double edgeAcross = std::fmin(across, w - across);
    const double edgeAlong = std::fmin(along, len - along);

    LaidPoint laid;
    laid.point.u = along;
    laid.point.v = across - 0.5 * w;
    // The grain direction u follows z here, so the two footprints swap places.
    laid.point.footprint = fpZ;
    laid.point.footprintV = fpX;
    laid.point.piece = Hash(column, row, seed);
    laid.point.edge = std::fmin(edgeAcross, edgeAlong);
    laid.joint = std::fmax(JointCoverage(edgeAcross, m.jointWidth, fpX),
                           JointCoverage(edgeAlong, m.jointWidth, fpZ));
    return laid;
}

LaidPoint Tiles(const Material& m, double x, double z, double fpX, double fpZ) {
    const std::uint32_t seed = m.seed;
    const double w = m.pieceWidth;
    const double len = m.pieceLength;
    const std::int32_t row = Index(z / len);
    // Odd rows move by half a tile. With staggered tiles 40 by 60, x = 30 and z = 70 fall in row
    // 1, column 1, 10 cm across.
    const double shift = (m.staggered && (row & 1) != 0) ? 0.5 * w : 0.0;
    const std::int32_t column = Index((x + shift) / w);
    const double across = x + shift - column * w;
    const double along = z - row * len;
    const double edgeAcross = std::fmin(across, w - across);
    const double edgeAlong = std::fmin(along, len - along);
    const std::uint32_t piece = Hash(column, row, seed);

    LaidPoint laid;
    if (FamilyOf(m.look) == Family::Stone) {
        // Every tile is cut from another part of the block.
        laid.point.u = x + 173.0 * Unit(piece);
        laid.point.v = z + 97.0 * Unit(Mix32(piece));
    } else {
        // Other looks keep room coordinates, so their noise runs on from tile to tile.
        laid.point.u = x;
        laid.point.v = z;
    }
    laid.point.footprint = fpX;
    laid.point.footprintV = fpZ;
    laid.point.piece = piece;
    laid.point.edge = std::fmin(edgeAcross, edgeAlong);
    laid.joint = std::fmax(JointCoverage(edgeAcross, m.jointWidth, fpX),
                           JointCoverage(edgeAlong, m.jointWidth, fpZ));
    return laid;
}

LaidPoint Seamless(double x, double z, double fpX, double fpZ) {
    LaidPoint laid;
    laid.point.u = x;
    laid.point.v = z;
    laid.point.footprint = fpX;
    laid.point.footprintV = fpZ;
    return laid;
}

// Butcher block: staves 4 cm wide running along the worktop, finger-jointed at random.
LaidPoint Staves(const Material& m, double x, double z, double fpX, double fpZ) {
    const std::uint32_t seed = m.seed;
    constexpr double kStave = 4.0;
    constexpr double kLength = 95.0;
    const std::int32_t stave = Index(z / kStave);
    const double across = z - stave * kStave;
    const double shift = kLength * Unit(Hash(stave, 3, seed));
    const std::int32_t segment = Index((x + shift) / kLength);
    const double along = x + shift - segment * kLength;

    LaidPoint laid;
    laid.point.u = along;
    laid.point.v = across - 0.5 * kStave;
    laid.point.footprint = fpX;
    laid.point.footprintV = fpZ;
    laid.point.piece = Hash(stave, segment, seed);
    laid.point.edge =
        std::fmin(std::fmin(across, kStave - across), std::fmin(along, kLength - along));
    laid.joint = std::fmax(JointCoverage(std::fmin(across, kStave - across), 0.06, fpZ),
                           JointCoverage(std::fmin(along, kLength - along), 0.12, fpX));
    return laid;
}

}  // namespace

// The joint lies half on each side of its line. With width 0.25, footprint 1 and distance 0.2, the
// sample from -0.3 to 0.7 is clipped to -0.125 to 0.125, a share of 0.25. A zero footprint yields
// 0 without reaching the division.
double JointCoverage(double distance, double width, double footprint) {
    const double lo = std::fmax(distance - 0.5 * footprint, -0.5 * width);
    const double hi = std::fmin(distance + 0.5 * footprint, 0.5 * width);
    return hi > lo ? Clamp01((hi - lo) / footprint) : 0.0;
}

LaidPoint LayFloor(const Material& m, double x, double z, double footprintX, double footprintZ) {
    // Tested first because Planks and Tiles divide by the piece width.
    if (m.pieceWidth <= 0) {
        return Seamless(x, z, footprintX, footprintZ);
    }
    if (FamilyOf(m.look) == Family::Wood) {
        return Planks(m, x, z, footprintX, footprintZ);
    }
    return Tiles(m, x, z, footprintX, footprintZ);
}

// Wood is laid in staves whatever its piece width, and stone and colour form one slab even when
// the finish has tile sizes.
LaidPoint LayWorktop(const Material& m, double x, double z, double footprintX, double footprintZ) {
    switch (FamilyOf(m.look)) {
        case Family::Wood:
            return Staves(m, x, z, footprintX, footprintZ);
        case Family::Tile:
            if (m.pieceWidth > 0) {
                return Tiles(m, x, z, footprintX, footprintZ);
            }
            break;
        case Family::Stone:
        case Family::Colour:
            break;
    }
    return Seamless(x, z, footprintX, footprintZ);
}

}  // namespace kitchen::gen
