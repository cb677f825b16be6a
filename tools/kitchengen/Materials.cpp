/*
 * Holds the table of finishes and computes a finish's colour at a point of a laid surface. Albedo
 * picks the painter for the material's look; the painter mixes the material's colours by noise
 * read at the point's u and v and, for some looks, by hashed values of the piece. The result
 * depends on the arguments alone, so a point gets the same colour on whichever thread it is
 * rendered. The footprints say how many centimetres a pixel spans, and much of the detail finer
 * than that is widened, faded or blended into a mean tone.
 */
#include "tools/kitchengen/Materials.h"

#include <stdexcept>
#include <string>

#include "tools/kitchengen/Noise.h"

namespace kitchen::gen {

namespace {

// Every material's noise is seeded from its key, so each finish has a figure of its own.
constexpr Material Seeded(Material m) {
    // The seed depends on the key's text alone: moving an entry within the table leaves its figure
    // as it is, while renaming its key can change it.
    m.seed = SeedOf(m.key);
    return m;
}

// clang-format off
constexpr Material kFinishes[] = {
    // Woods: honey oak, pale ash, walnut, cherry, and a grey cerused oak.
    Seeded({.key = "14-4-quillon", .look = Look::Wood,
            .light = Hex(0xCE9C64), .dark = Hex(0x8A5A2E), .accent = Hex(0x6E4422),
            .gloss = 0.18, .scale = 0.9, .contrast = 0.5,
            .pieceWidth = 18, .pieceLength = 150,
            .joint = Hex(0x3A2614), .jointWidth = 0.25, .staggered = false}),
    Seeded({.key = "11-1-11", .look = Look::Wood,
            .light = Hex(0xE6D6B8), .dark = Hex(0xB89C76), .accent = Hex(0x9A8060),
            .gloss = 0.12, .scale = 0.7, .contrast = 0.45,
            .pieceWidth = 14, .pieceLength = 120,
            .joint = Hex(0x5C4A34), .jointWidth = 0.2, .staggered = false}),
    Seeded({.key = "12-2-Sorvine", .look = Look::Wood,
            .light = Hex(0x74503A), .dark = Hex(0x39231A), .accent = Hex(0x4E3A3A),
            .gloss = 0.22, .scale = 1.0, .contrast = 0.55,
            .pieceWidth = 16, .pieceLength = 140,
            .joint = Hex(0x1E120C), .jointWidth = 0.25, .staggered = false}),
    Seeded({.key = "13-3-hestrel", .look = Look::Wood,
            .light = Hex(0xB66C45), .dark = Hex(0x7A3C20), .accent = Hex(0x8C4A2A),
            .gloss = 0.28, .scale = 0.8, .contrast = 0.35,
            .pieceWidth = 12, .pieceLength = 110,
            .joint = Hex(0x3A1A0C), .jointWidth = 0.2, .staggered = false}),
    Seeded({.key = "15-5-15", .look = Look::Wood,
            .light = Hex(0x9E978C), .dark = Hex(0x5A544C), .accent = Hex(0xE4E0D8),
            .gloss = 0.08, .scale = 1.0, .contrast = 0.65,
            .pieceWidth = 20, .pieceLength = 180,
            .joint = Hex(0x302C28), .jointWidth = 0.3, .staggered = false}),
    // Stones.
    Seeded({.key = "21-6-limeston3", .look = Look::Limestone,
            .light = Hex(0xDDD0B4), .dark = Hex(0xB9A683), .accent = Hex(0xF1EADA),
            .gloss = 0.10, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 60,
            .joint = Hex(0xCBBFA7), .jointWidth = 0.3, .staggered = false}),
    Seeded({.key = "22-7-22", .look = Look::Slate,
            .light = Hex(0x5E6664), .dark = Hex(0x373C3C), .accent = Hex(0x7C6248),
            .gloss = 0.06, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 40, .pieceLength = 40,
            .joint = Hex(0x2E302F), .jointWidth = 0.5, .staggered = false}),
    Seeded({.key = "23-8-travertn", .look = Look::Travertine,
            .light = Hex(0xE8D8BC), .dark = Hex(0xC3A47A), .accent = Hex(0xA38A6C),
            .gloss = 0.14, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 40, .pieceLength = 60,
            .joint = Hex(0xD9C9AD), .jointWidth = 0.25, .staggered = true}),
    Seeded({.key = "24-9-white granite", .look = Look::Granite,
            .light = Hex(0xEDECE8), .dark = Hex(0x1B1B1E), .accent = Hex(0x9C9FA3),
            .gloss = 0.55, .scale = 0.32, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 60,
            .joint = Hex(0xBEBEBA), .jointWidth = 0.2, .staggered = false}),
    Seeded({.key = "25-10-25", .look = Look::Marble,
            .light = Hex(0xF1F0ED), .dark = Hex(0x8A8D92), .accent = Hex(0xC8CACC),
            .gloss = 0.6, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 60,
            .joint = Hex(0xE0DFDC), .jointWidth = 0.15, .staggered = false}),
    // Tiles.
    Seeded({.key = "31-11-31", .look = Look::Terracotta,
            .light = Hex(0xC2683F), .dark = Hex(0x8C4126), .accent = Hex(0xD68C5C),
            .gloss = 0.08, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 30, .pieceLength = 30,
            .joint = Hex(0x9C8E80), .jointWidth = 0.8, .staggered = false}),
    Seeded({.key = "32-12-32", .look = Look::Concrete,
            .light = Hex(0xAAA8A3), .dark = Hex(0x84827D), .accent = Hex(0x5E5C58),
            .gloss = 0.08, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 60,
            .joint = Hex(0x8C8A86), .jointWidth = 0.3, .staggered = false}),
    Seeded({.key = "33-13-32", .look = Look::Zellige,
            .light = Hex(0x2E5C9E), .dark = Hex(0x18315F), .accent = Hex(0x4F82C4),
            .gloss = 0.7, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 10, .pieceLength = 10,
            .joint = Hex(0xD6D2C8), .jointWidth = 0.35, .staggered = false}),
    Seeded({.key = "34-14-34", .look = Look::Terrazzo,
            .light = Hex(0xE6DECD), .dark = Hex(0x3C3C3C), .accent = Hex(0xB66C4A),
            .gloss = 0.35, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 40, .pieceLength = 40,
            .joint = Hex(0xD4CCBA), .jointWidth = 0.15, .staggered = false}),
    Seeded({.key = "35-15-32", .look = Look::Zellige,
            .light = Hex(0xCB962E), .dark = Hex(0x8A5E14), .accent = Hex(0xE0B85A),
            .gloss = 0.65, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 13, .pieceLength = 13,
            .joint = Hex(0xE2DAC8), .jointWidth = 0.35, .staggered = false}),
    // Colours: white gloss lacquer, navy matt paint, red gloss laminate, anthracite matt,
    // sage satin paint. On the floor they are large plain tiles.
    Seeded({.key = "41-16-41", .look = Look::Paint,
            .light = Hex(0xF3F2EF), .dark = Hex(0xF3F2EF), .accent = Hex(0xF3F2EF),
            .gloss = 0.85, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 120,
            .joint = Hex(0xD6D4D0), .jointWidth = 0.2, .staggered = true}),
    Seeded({.key = "42-17-42", .look = Look::Paint,
            .light = Hex(0x2A3A56), .dark = Hex(0x2A3A56), .accent = Hex(0x2A3A56),
            .gloss = 0.1, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 60,
            .joint = Hex(0x242A36), .jointWidth = 0.2, .staggered = false}),
    Seeded({.key = "43-5-43", .look = Look::Paint,
            .light = Hex(0xA6222A), .dark = Hex(0xA6222A), .accent = Hex(0xA6222A),
            .gloss = 0.75, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 60,
            .joint = Hex(0x6A1A1E), .jointWidth = 0.2, .staggered = false}),
    Seeded({.key = "44-5-44", .look = Look::Paint,
            .light = Hex(0x3B3D40), .dark = Hex(0x3B3D40), .accent = Hex(0x3B3D40),
            .gloss = 0.05, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 60,
            .joint = Hex(0x2A2C2E), .jointWidth = 0.2, .staggered = false}),
    Seeded({.key = "45-5-45", .look = Look::Paint,
            .light = Hex(0x8E9F88), .dark = Hex(0x8E9F88), .accent = Hex(0x8E9F88),
            .gloss = 0.3, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 60, .pieceLength = 60,
            .joint = Hex(0x6E7C6A), .jointWidth = 0.2, .staggered = false}),
};

// The base picture: pale dove-grey satin paint on the fronts, a plain grey laminate worktop
// and a light grey sheet floor; cool neutral greys that no finish of the pickers resembles.
constexpr Material kBaseFinishes[] = {
    Seeded({.key = "base cabinet", .look = Look::Paint,
            .light = Hex(0xC6C9C9), .dark = Hex(0xC6C9C9), .accent = Hex(0xC6C9C9),
            .gloss = 0.15, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 0, .pieceLength = 0,
            .joint = Hex(0x9A958C), .jointWidth = 0.2, .staggered = false}),
    Seeded({.key = "base countertop", .look = Look::Paint,
            .light = Hex(0x9EA2A3), .dark = Hex(0x9EA2A3), .accent = Hex(0x9EA2A3),
            .gloss = 0.25, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 0, .pieceLength = 0,
            .joint = Hex(0x77756F), .jointWidth = 0.2, .staggered = false}),
    Seeded({.key = "base floor", .look = Look::Paint,
            .light = Hex(0xBFC0BE), .dark = Hex(0xBFC0BE), .accent = Hex(0xBFC0BE),
            .gloss = 0.12, .scale = 1.0, .contrast = 1.0,
            .pieceWidth = 0, .pieceLength = 0,
            .joint = Hex(0x8A8378), .jointWidth = 0.2, .staggered = false}),
};
// clang-format on

double PieceUnit(std::uint32_t piece, std::uint32_t seed, std::uint32_t which) {
    // One repeatable number per piece. The argument which numbers the draws, so a board's pith,
    // depth and tone vary separately while all pixels of that board agree on them.
    return Unit(Hash(static_cast<std::int32_t>(piece), static_cast<std::int32_t>(which), seed));
}

// Flat-sawn wood: the growth rings of a log whose pith lies off the board, cut by the board's
// face, wobbled by noise; fine streaks and pores run along the grain.
Rgb Wood(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    // The log's centre relative to the middle of the board. A draw of 0.75 puts it 9 cm to one
    // side, and the same draw for depth puts it 8.25 cm off the face.
    const double pith = (PieceUnit(p.piece, seed, 1) - 0.5) * 36.0;
    const double depth = 1.5 + 9.0 * PieceUnit(p.piece, seed, 2);
    // Tilts the log's axis against the board, so the depth changes along the length and the rings
    // form arches instead of straight lines.
    const double tilt = (PieceUnit(p.piece, seed, 3) - 0.5) * 0.07;
    // Moves each board to another stretch of the noise. The tilt term below uses p.u without this
    // shift, since hundreds of centimetres added there would swamp the depth.
    const double u = p.u + 700.0 * PieceUnit(p.piece, seed, 4);
    const double v = p.v;

    const double wobble = 2.2 * Fbm(u * 0.012, v * 0.05, seed, 3);
    const double dv = v - pith + wobble;
    const double d =
        std::fabs(depth + tilt * p.u) + 0.6 * Fbm(u * 0.02 + 7.0, v * 0.04, seed + 1, 2);
    // The distance from the pith decides the ring. With dv = 6, d = 8 and no noise, r is 10; at
    // scale 0.9 that is 11.11 rings, so f is 0.11 and the point lies in the light early wood.
    const double r = std::sqrt(dv * dv + d * d) + 0.3 * Fbm(u * 0.03, v * 0.25, seed + 2, 3);
    const double f = Fract(r / m.scale);
    // Late wood darkens gradually over the second half of a ring and breaks off sharply at its
    // end.
    double late = SmoothStep(0.55, 0.93, f) * (1.0 - SmoothStep(0.95, 1.0, f));
    // Rings closer than a pixel blur to their mean tone.
    const double ringsPerPixel = (std::fabs(dv) / (r + 1e-6) + 0.05) / m.scale * p.footprintV;
    late = Lerp(late, 0.3, SmoothStep(0.25, 0.7, ringsPerPixel));

    // A high frequency across the grain and a low one along it draw the noise out into streaks.
    // The last argument is the pixel's width measured in cells of this noise.
    const double streak = Fbm(u * 0.03, v * 2.2, seed + 3, 4, p.footprintV * 2.2);
    const double poreNoise = Gradient(u * 0.7, v * 9.0, seed + 5);
    // Pores start to fade when a pixel spans 0.05 cm and are gone at 0.12 cm.
    const double pore =
        SmoothStep(0.3, 0.7, poreNoise) * (1.0 - SmoothStep(0.05, 0.12, p.footprintV));

    Rgb c = Mix(m.light, m.dark, Clamp01(m.contrast * late + 0.2 * streak + 0.12));
    // The filler is tied to this key, so a change of the key in the table has to be repeated here.
    if (m.key == "15-5-15") {
        // Cerused: the open pores hold white filler.
        c = Mix(c, m.accent, 0.45 * pore + 0.15 * late * late);
    } else {
        c = Mix(c, m.accent, 0.35 * pore);
    }
    // A slow drift within the board, followed by one tone for the whole board; a draw of 0.5
    // leaves that tone at 1.
    const double tone = 1.0 + 0.07 * Fbm(u * 0.006, v * 0.06, seed + 6, 2);
    const double pieceTone = 0.9 + 0.2 * PieceUnit(p.piece, seed, 5);
    return c * (tone * pieceTone);
}

// Specks smaller than a pixel would vanish in the pixel's average; they are drawn at least
// `minPixels` pixels large instead, as much fainter as averaging would leave them.
struct SpeckScale {
    double u;         // cells per cm drawn along u
    double v;         // and along v
    double strength;  // 1 when drawn at their true size
};

// Caps the frequency so that a cell covers at least minPixels pixels, separately for u and v
// because the two footprints can differ. For 0.9 cells per cm, 1.3 pixels and footprints of 2 cm,
// both frequencies drop to 1 / 2.6 = 0.385 and the strength is sqrt(0.385 / 0.9) = 0.65.
// Footprints of 0.5 cm would allow 1.54, so 0.9 stays and the strength is 1.
SpeckScale SpecksFor(double frequency, const SurfacePoint& p, double minPixels) {
    const double u = std::fmin(frequency, 1.0 / (minPixels * p.footprint));
    const double v = std::fmin(frequency, 1.0 / (minPixels * p.footprintV));
    return {u, v, std::sqrt(std::sqrt(u * v) / frequency)};
}

// The larger of the two footprints: isotropic detail fades by it.
double Footprint(const SurfacePoint& p) {
    return std::fmax(p.footprint, p.footprintV);
}

// Three noises move the tone between light and dark: wide clouds, a finer mottling, and beds
// stretched 15 times as far along u as along v. The specks are laid over the result.
Rgb Limestone(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fp = Footprint(p);
    const double cloud = Fbm(p.u * 0.025, p.v * 0.025, seed, 4);
    const double mottle = Fbm(p.u * 0.12, p.v * 0.12, seed + 1, 4, fp * 0.12);
    const double bedding = Fbm(p.u * 0.004, p.v * 0.06, seed + 2, 3);
    Rgb c = Mix(m.light, m.dark, Clamp01(0.22 + 0.34 * cloud + 0.2 * mottle + 0.12 * bedding));
    // Shell fragments and fossil specks.
    const SpeckScale specks = SpecksFor(0.9, p, 1.3);
    const CellSample cell = Cellular(p.u * specks.u, p.v * specks.v, seed + 3);
    const double pick = Unit(cell.id);
    // Picks below 0.15 become dark specks, the rest below 0.22 accent ones, and other cells stay
    // empty. The radius needs a rehashed id: computed from pick itself it would stay below 0.164
    // cells.
    if (pick < 0.22) {
        const double radius = 0.12 + 0.2 * Unit(Mix32(cell.id));
        const double speck = 1.0 - SmoothStep(radius, radius + 0.12, cell.f1);
        c = Mix(c, pick < 0.15 ? m.dark * 0.8 : m.accent, 0.65 * speck * specks.strength);
    }
    return c;
}

Rgb Travertine(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fp = Footprint(p);
    // Long, nearly straight bands of cream and tan, with voids stretched along them.
    const double warp = 1.5 * Fbm(p.u * 0.008, p.v * 0.01, seed, 3);
    // Bands, pits and grain all read the same warped v, so the pits and the grain follow the bends
    // of the bands.
    const double v = p.v + warp;
    const double band = Fbm(p.u * 0.003, v * 0.12, seed + 1, 5, fp * 0.12);
    Rgb c = Mix(m.light, m.dark, Clamp01(0.38 + 0.38 * band));
    const SpeckScale holes = SpecksFor(0.8, p, 1.5);
    const double n = Fbm(p.u * holes.u * 0.08, v * holes.v, seed + 2, 3);
    // Widened holes keep at least 0.4 of their effect, so the voids still show where a pixel spans
    // several of them.
    const double pit = SmoothStep(0.45, 0.62, n) * (0.4 + 0.6 * holes.strength);
    c = Mix(c, m.accent, 0.55 * pit);
    const SpeckScale grain = SpecksFor(2.0, p, 1.2);
    return c * (1.0 + 0.04 * grain.strength * Gradient(p.u * grain.u, v * grain.v, seed + 3));
}

Rgb Granite(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const Rgb feldspar = m.light;
    const Rgb quartz = m.accent;
    const Rgb biotite = m.dark;
    // The weights add up to 1, so this is a true average of the three colours, and blending toward
    // it does not brighten or darken the stone beyond them.
    const Rgb mean = feldspar * 0.62 + quartz * 0.27 + biotite * 0.11;
    // Crystals smaller than a pixel still read as a speckle, only a softer one.
    const SpeckScale specks = SpecksFor(1.0 / m.scale, p, 1.2);
    // At scale 0.32 there are 3.125 cells per cm. Footprints of 1 cm lower that to 0.83 and the
    // strength to 0.52, so about 48 percent of the mean is blended into the crystal.
    const double blur = 1.0 - specks.strength;

    const CellSample a = Cellular(p.u * specks.u, p.v * specks.v, seed);
    const double pick = Unit(a.id);
    Rgb crystal = pick < 0.11
                      ? biotite
                      : (pick < 0.42 ? quartz : feldspar * (0.95 + 0.08 * Unit(Mix32(a.id))));
    // f2 - f1 nears 0 where two cells meet, which darkens the borders of the crystals by up to a
    // tenth.
    crystal = crystal * (1.0 - 0.1 * (1.0 - SmoothStep(0.0, 0.1, a.f2 - a.f1)));
    // A second set of cells, about 2.2 times as fine and with its own seed, scatters small dark
    // flakes over the larger crystals.
    const CellSample b = Cellular(p.u * specks.u / 0.45 + 31.0, p.v * specks.v / 0.45, seed + 1);
    if (Unit(b.id) < 0.1) {
        crystal = Mix(crystal, biotite, 1.0 - SmoothStep(0.25, 0.45, b.f1));
    }
    const Rgb c = Mix(crystal, mean, blur);
    const double cloud = Fbm(p.u * 0.03, p.v * 0.03, seed + 2, 3);
    return c * (1.0 + 0.04 * cloud);
}

Rgb Marble(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fp = Footprint(p);
    const double warp = Fbm(p.u * 0.01, p.v * 0.01, seed, 4);
    // Shifting the sampling point by the warp bends the veins, which would otherwise follow the
    // plain noise.
    const double field =
        Fbm(p.u * 0.011 + warp * 0.9, p.v * 0.016 + warp * 0.6, seed + 1, 5, fp * 0.03);
    // A vein runs where the field changes sign, since fabs turns each zero crossing into a thin
    // line. The limit grows with the footprint so that veins do not break up on coarse pixels: at
    // fp = 1 it is 0.038 instead of 0.018.
    const double vein = 1.0 - SmoothStep(0.0, 0.018 + fp * 0.02, std::fabs(field));
    // The same crossings with a wider limit give the vein a soft border in the accent colour.
    const double halo = 1.0 - SmoothStep(0.0, 0.09, std::fabs(field));
    const double fineField = Fbm(p.u * 0.045 + warp, p.v * 0.04, seed + 2, 4, fp * 0.05);
    const double fine = 1.0 - SmoothStep(0.0, 0.025 + fp * 0.03, std::fabs(fineField));
    const double cloud = Fbm(p.u * 0.025, p.v * 0.025, seed + 3, 4);
    Rgb c = Mix(m.light, m.accent, Clamp01(0.12 + 0.22 * cloud + 0.25 * halo));
    // Veins go on last, over clouds and halo. Where both fields cross zero the sum is 1.1, hence
    // the clamp.
    c = Mix(c, m.dark, Clamp01(0.8 * vein + 0.3 * fine));
    return c;
}

Rgb Slate(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fp = Footprint(p);
    // Cleft layers: broad, uneven steps of slightly different tone, and rusty patches.
    const double cleft = Fbm(p.u * 0.04, p.v * 0.1, seed, 5, fp * 0.1);
    const double patch = Fbm(p.u * 0.012, p.v * 0.012, seed + 1, 3);
    Rgb c = Mix(m.light, m.dark, Clamp01(0.45 + 0.5 * cleft));
    // The accent appears only where the patch noise exceeds 0.25 and takes at most 0.3 of the
    // colour.
    c = Mix(c, m.accent, 0.3 * SmoothStep(0.25, 0.75, patch));
    // The grain changes brightness only, by 0.07 of the noise value, and by less where SpecksFor
    // has widened its cells.
    const SpeckScale grain = SpecksFor(2.5, p, 1.2);
    return c * (1.0 + 0.07 * grain.strength * Gradient(p.u * grain.u, p.v * grain.v, seed + 2));
}

Rgb Terracotta(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fp = Footprint(p);
    // One tone for the whole tile. It is applied on return, after all the mixing, so specks and
    // flashes lighten or darken with their tile.
    const double tone = 0.88 + 0.2 * PieceUnit(p.piece, seed, 1);
    const double mottle = Fbm(p.u * 0.08, p.v * 0.08, seed, 4, fp * 0.08);
    // Tiles of this look share room coordinates, so the piece's draw shifts the noise by up to
    // three cells. Without it the flashes would run on across the joints.
    const double flash =
        Fbm(p.u * 0.02 + 3.0 * PieceUnit(p.piece, seed, 2), p.v * 0.02, seed + 1, 3);
    Rgb c = Mix(m.light, m.accent, Clamp01(0.35 + 0.5 * mottle));
    c = Mix(c, m.dark, 0.55 * SmoothStep(0.05, 0.6, flash));
    // The frequency is fixed here, so these specks fade instead of growing. They weaken from fp =
    // 0.125 cm and are gone at 0.375 cm, where fp * 1.6 reaches 0.6.
    const CellSample cell = Cellular(p.u * 1.6, p.v * 1.6, seed + 2);
    if (Unit(cell.id) < 0.2) {
        const double speck = 1.0 - SmoothStep(0.06, 0.12 + fp * 1.6, cell.f1);
        c = Mix(c, m.dark * 0.7, 0.6 * speck * (1.0 - SmoothStep(0.2, 0.6, fp * 1.6)));
    }
    return c * tone;
}

Rgb Concrete(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fp = Footprint(p);
    const double cloud = Fbm(p.u * 0.015, p.v * 0.015, seed, 5, fp * 0.015);
    const double fine = Fbm(p.u * 0.2, p.v * 0.2, seed + 1, 3, fp * 0.2);
    Rgb c = Mix(m.light, m.dark, Clamp01(0.35 + 0.45 * cloud + 0.12 * fine));
    const CellSample cell = Cellular(p.u * 1.3, p.v * 1.3, seed + 2);
    if (Unit(cell.id) < 0.22) {
        // The hole's soft edge widens with the pixel, while the factor in the mix below removes
        // the holes altogether at fp = 0.46 cm, where a pixel spans 0.6 cells.
        const double hole = 1.0 - SmoothStep(0.04, 0.09 + fp * 1.3, cell.f1);
        c = Mix(c, m.accent, 0.7 * hole * (1.0 - SmoothStep(0.2, 0.6, fp * 1.3)));
    }
    return c;
}

Rgb Zellige(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fp = Footprint(p);
    // Separate draws set each tile's brightness and its shares of accent and dark, so neighbours
    // differ clearly while one tile stays nearly even.
    const double tone = 0.8 + 0.32 * PieceUnit(p.piece, seed, 1);
    Rgb c = Mix(m.light, m.accent, 0.6 * PieceUnit(p.piece, seed, 2));
    // Multiplying two draws makes deep tiles rare: two draws of 0.5 mix in only 0.125 of the dark
    // colour, and it takes two high ones to come near 0.5.
    c = Mix(c, m.dark, 0.5 * PieceUnit(p.piece, seed, 3) * PieceUnit(p.piece, seed, 4));
    const double cloud = Fbm(p.u * 0.18, p.v * 0.18, seed, 4, fp * 0.18);
    c = c * (tone * (1.0 + 0.12 * cloud));
    // The glaze pools darker along the edges of each tile.
    c = c * (1.0 - 0.3 * Falloff(p.edge, 0.5));
    // Crackle lines follow the borders between cells. They are drawn last, so the tile's tone and
    // its darker edge do not dim them, and they are gone at fp = 0.5 cm.
    const CellSample crack = Cellular(p.u * 1.4, p.v * 1.4, seed + 2);
    const double line = 1.0 - SmoothStep(0.0, 0.05 + fp * 1.4, crack.f2 - crack.f1);
    return Mix(c, m.accent, 0.12 * line * (1.0 - SmoothStep(0.3, 0.7, fp * 1.4)));
}

Rgb Terrazzo(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fp = Footprint(p);
    const Rgb palette[] = {m.dark,        m.accent,      Hex(0xF6F3EC),
                           Hex(0x9C9C98), Hex(0x86977C), Hex(0x2F2F31)};
    Rgb c = m.light * (1.0 + 0.04 * Fbm(p.u * 0.05, p.v * 0.05, seed, 3));
    // Lays one layer of chips over c, one chip to a cell, with sizes measured in cells. For
    // frequency 0.3, size 0.3 and a draw of 0.5 the radius is 0.255 cells, which is 0.85 cm.
    const auto chips = [&](double frequency, std::uint32_t layerSeed, double size) {
        const CellSample cell = Cellular(p.u * frequency, p.v * frequency, layerSeed);
        const double radius = size * (0.6 + 0.5 * Unit(Mix32(cell.id)));
        // Half the width of the chip's soft edge, in cells. The added 0.03 keeps the two limits of
        // SmoothStep apart even for a footprint of 0.
        const double aa = fp * frequency + 0.03;
        const double inside = 1.0 - SmoothStep(radius - aa, radius + aa, cell.f1);
        // The id is altered before hashing, so a chip's colour is not tied to its size.
        const Rgb chip = palette[Mix32(cell.id ^ 0x55u) % std::size(palette)];
        const Rgb mean = (palette[0] + palette[1] + palette[2] + palette[3] + palette[4]) * 0.2;
        const double blur = SmoothStep(0.3, 0.9, fp * frequency);
        // As chips shrink below a pixel, their own colour gives way to a blend of background and
        // mean, and their coverage drops to 0.4 of its value.
        c = Mix(c, Mix(chip, Mix(c, mean, 0.4), blur), inside * (1.0 - 0.6 * blur));
    };
    // The order matters because each call reads and rewrites c: the small chips lie over the large
    // ones.
    chips(0.3, seed + 1, 0.3);
    chips(1.0, seed + 2, 0.22);
    return c;
}

// Only light is used, so dark and accent in the table have no effect on this look. The two faint
// noises, weighted 0.012 and 0.015, keep large areas from being perfectly flat.
Rgb Paint(const Material& m, const SurfacePoint& p, std::uint32_t seed) {
    const double fine = Fbm(p.u * 0.4, p.v * 0.4, seed, 3, Footprint(p) * 0.4);
    const double broad = Fbm(p.u * 0.02, p.v * 0.02, seed + 1, 2);
    return m.light * (1.0 + 0.012 * fine + 0.015 * broad);
}

}  // namespace

// The layouts choose between boards, tiles and a seamless slab by this family, so a new Look needs
// a case here as well as in Albedo. A value without a case counts as Colour.
Family FamilyOf(Look look) {
    switch (look) {
        case Look::Wood:
            return Family::Wood;
        case Look::Limestone:
        case Look::Travertine:
        case Look::Granite:
        case Look::Marble:
        case Look::Slate:
            return Family::Stone;
        case Look::Terracotta:
        case Look::Concrete:
        case Look::Zellige:
        case Look::Terrazzo:
            return Family::Tile;
        case Look::Paint:
            break;
    }
    return Family::Colour;
}

// A view of the static table, valid for the whole run of the program.
std::span<const Material> Finishes() {
    return kFinishes;
}

const Material& FinishOfTexture(std::string_view resourceName) {
    // The key is everything after the first double underscore and must match exactly: a name
    // ending in __25-10-25 finds the finish 25-10-25. The base finishes are not searched.
    const auto at = resourceName.find("__");
    if (at != std::string_view::npos) {
        const std::string_view key = resourceName.substr(at + 2);
        for (const Material& m : kFinishes) {
            if (m.key == key) {
                return m;
            }
        }
    }
    // Reached by a name without the separator as well as by an unknown key. During a library build
    // RunJobs passes the exception on to the caller.
    throw std::out_of_range("No finish for texture " + std::string(resourceName));
}

// This function and the next two return fixed places in kBaseFinishes, so that table must keep its
// order of cabinet, countertop, floor.
const Material& BaseCabinetFinish() {
    return kBaseFinishes[0];
}
const Material& BaseCountertopFinish() {
    return kBaseFinishes[1];
}
const Material& BaseFloorFinish() {
    return kBaseFinishes[2];
}

// Gives the bare colour of the material; light, gloss and the joint's colour are not applied here.
// The painters add small numbers to the seed so that their noise fields differ from one another.
Rgb Albedo(const Material& m, const SurfacePoint& p) {
    const std::uint32_t seed = m.seed;
    switch (m.look) {
        case Look::Wood:
            return Wood(m, p, seed);
        case Look::Limestone:
            return Limestone(m, p, seed);
        case Look::Travertine:
            return Travertine(m, p, seed);
        case Look::Granite:
            return Granite(m, p, seed);
        case Look::Marble:
            return Marble(m, p, seed);
        case Look::Slate:
            return Slate(m, p, seed);
        case Look::Terracotta:
            return Terracotta(m, p, seed);
        case Look::Concrete:
            return Concrete(m, p, seed);
        case Look::Zellige:
            return Zellige(m, p, seed);
        case Look::Terrazzo:
            return Terrazzo(m, p, seed);
        case Look::Paint:
            break;
    }
    return Paint(m, p, seed);
}

}  // namespace kitchen::gen
