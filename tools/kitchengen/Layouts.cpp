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

// Pieces laid in lines side by side, each line of pieces end to end and shifted along by
// a random part of a piece (salt picks the line's shift) so that the ends do not line up.
struct RunningBond {
    double width;        // of a piece, across its line
    double length;       // of a piece, along its line
    std::int32_t salt;   // of the lines' shifts
    double jointAcross;  // width of the joints between the lines
    double jointAlong;   // width of the joints between the ends of the pieces
};

// The point (across, along) of a running bond: across is the coordinate that picks the
// line, its footprint fpAcross; along is the one along the line.
LaidPoint InRunningBond(const RunningBond& bond, std::uint32_t seed, double across, double along,
                        double fpAcross, double fpAlong) {
    const std::int32_t line = Index(across / bond.width);
    const double inLine = across - line * bond.width;
    const double shift = bond.length * Unit(Hash(line, bond.salt, seed));
    const std::int32_t piece = Index((along + shift) / bond.length);
    const double inPiece = along + shift - piece * bond.length;
    const double edgeAcross = std::fmin(inLine, bond.width - inLine);
    const double edgeAlong = std::fmin(inPiece, bond.length - inPiece);

    LaidPoint laid;
    laid.point.u = inPiece;
    laid.point.v = inLine - 0.5 * bond.width;
    laid.point.footprint = fpAlong;
    laid.point.footprintV = fpAcross;
    laid.point.piece = Hash(line, piece, seed);
    laid.point.edge = std::fmin(edgeAcross, edgeAlong);
    laid.joint = std::fmax(JointCoverage(edgeAcross, bond.jointAcross, fpAcross),
                           JointCoverage(edgeAlong, bond.jointAlong, fpAlong));
    return laid;
}

// Planks: lines across x, running along z.
LaidPoint Planks(const Material& m, double x, double z, double fpX, double fpZ) {
    const RunningBond bond{m.pieceWidth, m.pieceLength, 7, m.jointWidth, m.jointWidth};
    return InRunningBond(bond, m.seed, x, z, fpX, fpZ);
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
    constexpr RunningBond kStaves{4.0, 95.0, 3, 0.06, 0.12};
    return InRunningBond(kStaves, m.seed, z, x, fpZ, fpX);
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
