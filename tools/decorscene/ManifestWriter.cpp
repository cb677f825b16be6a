/*
 * Turns a SceneManifest into TOML by appending text in one pass. ManifestText writes the top-level
 * keys, then hands each surface to WriteSurface, which writes the surface's own keys before its
 * finishes, and the shop table comes last. That order is part of the format, because a TOML key
 * belongs to the table header above it. The folder, made absolute once, and the currency's minor
 * digits are passed down, so that paths and prices come out alike throughout.
 */
#include "tools/decorscene/ManifestWriter.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "quote/Money.h"
#include "quote/Product.h"

namespace decorscene {

namespace fs = std::filesystem;

namespace {

// The shortest form of a double takes at most 24 characters, so the buffer is large enough.
// std::to_chars ignores the locale, so the decimal separator is a point, as TOML needs. A whole
// value such as 600.0 comes out as 600, which TOML reads as an integer.
std::string Number(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : "0";
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Colour(TColor colour) {
    return Quoted(ColourText(colour));
}

std::string RelativePath(const std::string& path, const fs::path& folder) {
    // Works on the path's text alone, so the file need not exist and links are not followed. With
    // the folder /a/scenes, /a/room.jpg becomes ../room.jpg. No relative path exists between
    // different roots, such as two Windows drives, and the absolute path is written then.
    const fs::path absolute = fs::absolute(path).lexically_normal();
    const fs::path relative = absolute.lexically_relative(folder);
    if (relative.empty()) {
        return absolute.string();
    }
    return relative.string();
}

std::string Size(double width, double height) {
    return "[" + Number(width) + ", " + Number(height) + "]";
}

// The finish's [surface.finish.product] table: after every other key of the finish, as TOML
// puts a table's keys before its sub-tables. Amounts as decimal texts, exact in the
// currency's minor digits.
void WriteProduct(std::ostream& out, const quote::Product& p, int minorDigits) {
    out << "\n  [surface.finish.product]\n";
    if (!p.code.empty()) {
        out << "  code = " << Quoted(p.code) << "\n";
    }
    out << "  price = " << Quoted(quote::FormatDecimal(p.priceMinor, minorDigits)) << "\n";
    out << "  unit = " << Quoted(std::string(quote::UnitName(p.unit))) << "\n";
    // Zero stands for "not given" here; ReadProduct refuses a box of 0, so leaving it out loses
    // nothing.
    if (p.boxM2 > 0) {
        out << "  box = " << Number(p.boxM2) << "\n";
    }
    if (p.IsPaint()) {
        out << "  coverage = " << Number(p.coverageM2PerLitre) << "\n";
        out << "  coats = " << p.coats << "\n";
        out << "  tin = " << Number(p.tinLitres) << "\n";
    }
    // Optional rather than tested against 0, because a waste of 0 is a valid value that differs
    // from no waste key.
    if (p.waste) {
        out << "  waste = " << Number(*p.waste) << "\n";
    }
    if (!p.link.empty()) {
        out << "  link = " << Quoted(p.link) << "\n";
    }
}

void WriteFinishKeys(std::ostream& out, const FinishSpec& f, const fs::path& folder) {
    out << "\n  [[surface.finish]]\n";
    if (!f.name.empty()) {
        out << "  name = " << Quoted(f.name) << "\n";
    }
    if (!f.thumbnail.empty()) {
        out << "  thumbnail = " << Quoted(f.thumbnail) << "\n";
    }
    // A colour finish has no swatch, so the keys about laying one are skipped. Its product is
    // still written, by WriteFinish after this returns.
    if (f.colour) {
        out << "  colour = " << Colour(*f.colour) << "\n";
        return;
    }
    out << "  swatch = " << Quoted(RelativePath(f.swatch, folder)) << "\n";
    out << "  size = " << Size(f.widthMm, f.heightMm) << "\n";
    if (f.layout != Layout::Straight) {
        out << "  layout = " << Quoted(LayoutName(f.layout)) << "\n";
    }
    if (f.rotation != 0) {
        out << "  rotation = " << f.rotation << "\n";
    }
    if (f.groutMm != 0) {
        out << "  grout = " << Number(f.groutMm) << "\n";
    }
    // Compared with a default-made FinishSpec, so the default colour is kept in one place.
    if (f.groutColour != FinishSpec{}.groutColour) {
        out << "  grout-colour = " << Colour(f.groutColour) << "\n";
    }
    if (f.seed) {
        out << "  seed = " << *f.seed << "\n";
    }
}

void WriteFinish(std::ostream& out, const FinishSpec& f, const fs::path& folder, int minorDigits) {
    WriteFinishKeys(out, f, folder);
    if (f.product) {
        WriteProduct(out, *f.product, minorDigits);
    }
}

void WriteSurface(std::ostream& out, const SurfaceSpec& s, const fs::path& folder,
                  int minorDigits) {
    out << "\n[[surface]]\n";
    out << "name = " << Quoted(s.name) << "\n";
    if (s.tab != s.name) {
        out << "tab = " << Quoted(s.tab) << "\n";
    }
    if (!s.mask.empty()) {
        out << "mask = " << Quoted(RelativePath(s.mask, folder)) << "\n";
    }
    // Corners win over a scale: when both are set, mm-per-pixel is not written.
    if (s.corners) {
        out << "corners = [";
        for (std::size_t i = 0; i < 4; ++i) {
            const PointD& p = (*s.corners)[i];
            out << (i ? ", " : "") << "[" << Number(p.x) << ", " << Number(p.y) << "]";
        }
        out << "]\n";
    } else if (s.mmPerPixel > 0) {
        out << "mm-per-pixel = " << Number(s.mmPerPixel) << "\n";
    }
    // The size goes with corners, or stands alone in a draft that has neither corners nor scale
    // yet. A flat surface with a scale gets no size key, even if the spec holds one.
    if (!(s.mmPerPixel > 0 && !s.corners) && s.widthMm > 0 && s.heightMm > 0) {
        out << "size = " << Size(s.widthMm, s.heightMm) << "\n";
    }
    if (s.reference) {
        out << "reference = " << Colour(*s.reference) << "\n";
    }
    if (s.shading != 1.0) {
        out << "shading = " << Number(s.shading) << "\n";
    }
    if (s.areaM2) {
        out << "area = " << Number(*s.areaM2) << "\n";
    }
    for (const FinishSpec& f : s.finishes) {
        WriteFinish(out, f, folder, minorDigits);
    }
}

// The [shop] table, after the surfaces; the logo's path relative to the manifest's folder.
void WriteShop(std::ostream& out, const ShopSpec& shop, const fs::path& folder) {
    out << "\n[shop]\n";
    if (!shop.name.empty()) {
        out << "name = " << Quoted(shop.name) << "\n";
    }
    if (!shop.logo.empty()) {
        out << "logo = " << Quoted(RelativePath(shop.logo, folder)) << "\n";
    }
    if (shop.accent) {
        out << "accent = " << Colour(*shop.accent) << "\n";
    }
    if (!shop.link.empty()) {
        out << "link = " << Quoted(shop.link) << "\n";
    }
}

}  // namespace

std::string ColourText(TColor colour) {
    char text[8];
    // Eight characters are just "#", six digits and the ending zero. The mask keeps bits above the
    // colour from adding digits, which would be cut off at the end.
    std::snprintf(text, sizeof text, "#%06X", colour & kColorBits);
    return text;
}

std::string ManifestText(const SceneManifest& manifest, const std::string& folder) {
    fs::path base = fs::absolute(folder).lexically_normal();
    if (!base.has_filename()) {
        base = base.parent_path();  // "scenes/" names the folder "scenes"
    }
    std::ostringstream out;
    // The top-level keys must come before the first [[surface]] header, or TOML would count them
    // as that surface's keys.
    out << "photograph = " << Quoted(RelativePath(manifest.photograph, base)) << "\n";
    out << "quality = " << manifest.quality << "\n";
    out << "lossless = " << (manifest.lossless ? "true" : "false") << "\n";
    // Used for prices when the manifest has no currency; a currency replaces it below, before a
    // surface is written.
    int minorDigits = 2;
    if (!manifest.currency.empty()) {
        out << "currency = " << Quoted(manifest.currency) << "\n";
        minorDigits = quote::MinorDigits(manifest.currency);
    }
    if (manifest.taxMillionths) {
        out << "tax = " << Quoted(quote::FormatDecimal(*manifest.taxMillionths, kTaxDigits))
            << "\n";
    }
    for (const SurfaceSpec& s : manifest.surfaces) {
        WriteSurface(out, s, base, minorDigits);
    }
    if (manifest.shop) {
        WriteShop(out, *manifest.shop, base);
    }
    return out.str();
}

}  // namespace decorscene
