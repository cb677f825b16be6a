/*
 * Reads a scene manifest written in TOML into a SceneManifest, stopping at the first mistake with
 * an error that gives its place and key. Loading the file also fixes the folder from which
 * relative paths start. Parsing then goes down the tree, root to surfaces to finishes, and each
 * table is wrapped in a TableReader that carries the key prefix used in messages. Product data is
 * read once the surfaces are in place, and the shop last. Draft rules let parts of a surface be
 * absent, but whatever is given is checked as strictly as for a finished scene.
 */
#include "tools/decorscene/SceneManifest.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <sstream>

#include "platform/core/Errors.h"
#include "scene/ShopIdentity.h"
#include "tools/decorscene/DecorSceneErrors.h"
#include "tools/decorscene/Homography.h"
#include "tools/decorscene/ProductManifest.h"

namespace fs = std::filesystem;

namespace decorscene {

namespace {

// Larger than any room or tile, far from overflow in the geometry.
constexpr double kMaxMillimetres = 1.0e6;
// The largest 32-bit unsigned value, 4294967295, so the cast to std::uint32_t in ReadFinish loses
// nothing.
constexpr std::int64_t kMaxSeed = 0xFFFFFFFF;

// Reads one table of the manifest, each value named by its full key.
class TableReader {
  public:
    // Table, file name and folder are kept as references and must outlive the reader. The prefix
    // is held by value because callers build it as a temporary; it is empty for the root and
    // otherwise ends in a dot, as in "surface[2].".
    TableReader(const toml::table& table, std::string prefix, const std::string& file,
                const std::string& folder)
        : table_(table), prefix_(std::move(prefix)), file_(file), folder_(folder) {}

    ManifestPlace PlaceOf(const toml::node& node, const std::string& key) const {
        const auto& begin = node.source().begin;
        return {file_, static_cast<int>(begin.line), static_cast<int>(begin.column), prefix_ + key};
    }
    // The place of the table itself, for errors about something absent, which has no node of its
    // own. The key is the prefix without its final dot: "surface[2]." becomes "surface[2]".
    ManifestPlace Whole() const {
        ManifestPlace p = PlaceOf(table_, "");
        p.key = prefix_.empty() ? "(top level)" : prefix_.substr(0, prefix_.size() - 1);
        return p;
    }

    // Being [[noreturn]], it lets callers use a value straight after the check that guards it, and
    // lets LayoutOf end without a return.
    [[noreturn]] void Fail(const toml::node& node, const std::string& key,
                           const std::string& what) const {
        throw EManifestError(PlaceOf(node, key).Say(what));
    }

    // A misspelt optional key would otherwise be ignored and its default used without a word. Each
    // reader function calls this first, so a key added to the format must be added to the list
    // there as well.
    void RefuseUnknownKeys(std::initializer_list<const char*> known) const {
        for (auto&& [key, value] : table_) {
            // A copy: not every compiler lets a lambda capture a structured binding.
            const std::string name(key.str());
            const bool ok =
                std::any_of(known.begin(), known.end(), [&](const char* k) { return name == k; });
            if (!ok) {
                Fail(value, name, "unknown key");
            }
        }
    }

    const toml::node* Find(const std::string& key) const { return table_.get(key); }
    // For keys that must exist. It is also used to get back the node of a key already known to be
    // present, when a later check has to point at it.
    const toml::node& Require(const std::string& key) const {
        const toml::node* node = Find(key);
        if (node == nullptr) {
            throw EManifestError(Whole().Say("the key " + prefix_ + key + " is missing"));
        }
        return *node;
    }

    std::string String(const toml::node& node, const std::string& key) const {
        if (!node.is_string()) {
            Fail(node, key, "must be a text in quotes");
        }
        return node.as_string()->get();
    }
    // Only an absent key gives nullopt; a key that is present with another type is still an error.
    std::optional<std::string> OptionalString(const std::string& key) const {
        const toml::node* node = Find(key);
        return node ? std::optional(String(*node, key)) : std::nullopt;
    }

    // Reads a number within low and high, both allowed unless lowExcluded is set, which refuses
    // low itself. A whole number is accepted as well as a fraction, so 300 and 300.0 read the
    // same.
    double Number(const toml::node& node, const std::string& key, double low, double high,
                  bool lowExcluded) const {
        const std::optional<double> value = node.value<double>();
        if (!value || !node.is_number()) {
            Fail(node, key, "must be a number");
        }
        // TOML can spell nan and inf. A nan compares false with both limits, so without the
        // isfinite test it would pass as in range.
        if (!std::isfinite(*value) || *value < low || (lowExcluded && *value == low) ||
            *value > high) {
            const std::string range =
                lowExcluded ? "more than " + Format(low) + " and at most " + Format(high)
                            : "from " + Format(low) + " to " + Format(high);
            Fail(node, key, "must be " + range + ", not " + Format(*value));
        }
        return *value;
    }

    // Stricter than Number about the type: 2.0 is a float in TOML and is refused, even though its
    // value is whole.
    std::int64_t Integer(const toml::node& node, const std::string& key, std::int64_t low,
                         std::int64_t high) const {
        if (!node.is_integer()) {
            Fail(node, key, "must be a whole number");
        }
        const std::int64_t value = node.as_integer()->get();
        if (value < low || value > high) {
            Fail(node, key,
                 "must be from " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                     std::to_string(value));
        }
        return value;
    }

    bool Boolean(const toml::node& node, const std::string& key) const {
        if (!node.is_boolean()) {
            Fail(node, key, "must be true or false");
        }
        return node.as_boolean()->get();
    }

    TColor Colour(const toml::node& node, const std::string& key) const {
        const std::string text = String(node, key);
        const std::optional<TColor> colour = ColourFromText(text);
        if (!colour) {
            Fail(node, key, "must be a colour \"#RRGGBB\", not \"" + text + "\"");
        }
        return *colour;
    }

    // [width, height] in millimetres, both more than 0.
    std::pair<double, double> Size(const toml::node& node, const std::string& key) const {
        const toml::array* pair = node.as_array();
        if (pair == nullptr || pair->size() != 2) {
            Fail(node, key, "must be [width, height] in millimetres");
        }
        // Each side is checked under its own key, so a bad height is reported as "size[1]". Zero
        // is refused because the low limit is excluded.
        return {Number(*pair->get(0), key + "[0]", 0, kMaxMillimetres, true),
                Number(*pair->get(1), key + "[1]", 0, kMaxMillimetres, true)};
    }

    // A path relative to the manifest's folder, checked to name a readable file.
    std::string File(const toml::node& node, const std::string& key) const {
        const std::string name = String(node, key);
        // Joining leaves an absolute name as it is: the folder then plays no part.
        const fs::path path = fs::path(folder_) / name;
        // With an error_code the check returns false on a file system error instead of throwing,
        // so such a path too is reported at its key in the manifest.
        std::error_code error;
        // An empty name is tested apart, as the joined path would then be the folder.
        if (name.empty() || !fs::is_regular_file(path, error)) {
            Fail(node, key, "no such file: " + name);
        }
        return path.string();
    }

    const toml::table& Table() const { return table_; }
    const std::string& Prefix() const { return prefix_; }
    const std::string& FileName() const { return file_; }
    const std::string& Folder() const { return folder_; }

    // Twelve significant digits keep limits readable in messages: 1000000 prints as such, where
    // the stream's default of six would give 1e+06, and 0.1 prints as 0.1.
    static std::string Format(double value) {
        std::ostringstream out;
        out << std::setprecision(12) << value;
        return out.str();
    }

  private:
    const toml::table& table_;
    std::string prefix_;
    const std::string& file_;
    const std::string& folder_;
};

// The tables of an array of tables, "[[surface]]"; none when the key is absent.
std::vector<const toml::table*> Tables(const TableReader& reader, const std::string& key) {
    // The pointers lead into the parsed tree and hold only as long as its root does. An empty
    // array gives the same result as an absent key, so callers decide whether none is allowed.
    std::vector<const toml::table*> tables;
    const toml::node* node = reader.Find(key);
    if (node == nullptr) {
        return tables;
    }
    const toml::array* array = node->as_array();
    if (array == nullptr) {
        reader.Fail(*node, key, "must be tables, [[" + reader.Prefix() + key + "]]");
    }
    // An array of other values, such as surface = [1, 2], is still an array, so each element has
    // to be checked for being a table.
    for (const toml::node& element : *array) {
        if (!element.is_table()) {
            reader.Fail(element, key, "must be tables, [[" + reader.Prefix() + key + "]]");
        }
        tables.push_back(element.as_table());
    }
    return tables;
}

Layout LayoutOf(const TableReader& reader, const toml::node& node) {
    const std::string name = reader.String(node, "layout");
    if (const std::optional<Layout> layout = LayoutNamed(name)) {
        return *layout;
    }
    reader.Fail(
        node, "layout",
        "must be \"straight\", \"half\", \"third\" or \"herringbone\", not \"" + name + "\"");
}

// Reads one finish, which is either a swatch with its laying data or a plain colour. Name and
// thumbnail belong to both kinds; a colour returns early, leaving the other fields at their
// defaults. The key "product" is accepted here but not read by this function.
FinishSpec ReadFinish(const TableReader& r) {
    r.RefuseUnknownKeys({"name", "thumbnail", "swatch", "size", "colour", "rotation", "layout",
                         "grout", "grout-colour", "seed", "product"});
    FinishSpec f;
    f.place = r.Whole();
    f.name = r.OptionalString("name").value_or("");
    // The name becomes the last field of a TAB-separated line in the scene text, where a tab or
    // line break would split the field or the line.
    if (f.name.find_first_of("\t\r\n") != std::string::npos) {
        r.Fail(r.Require("name"), "name", "must not hold tabs or line breaks");
    }
    if (const toml::node* node = r.Find("thumbnail")) {
        f.thumbnail = r.String(*node, "thumbnail");
        f.thumbnailPlace = r.PlaceOf(*node, "thumbnail");
        // '=' is refused on top of the separators because the finishes text writes
        // "thumbnail=name" and splits at that sign. An absent thumbnail is allowed, but an empty
        // one is not.
        if (f.thumbnail.empty() || f.thumbnail.find_first_of("\t\r\n=") != std::string::npos) {
            r.Fail(*node, "thumbnail", "must be a name without tabs, line breaks or '='");
        }
    }
    const toml::node* swatch = r.Find("swatch");
    const toml::node* colour = r.Find("colour");
    if (swatch != nullptr && colour != nullptr) {
        r.Fail(*colour, "colour", "give either swatch or colour, not both");
    }
    if (swatch == nullptr && colour == nullptr) {
        throw EManifestError(
            r.Whole().Say("the key " + r.Prefix() + "swatch (or colour) is missing"));
    }
    if (colour != nullptr) {
        f.colour = r.Colour(*colour, "colour");
        // These keys would have no effect on a colour, so they are refused rather than dropped in
        // silence.
        for (const char* key : {"size", "rotation", "layout", "grout", "grout-colour", "seed"}) {
            if (const toml::node* node = r.Find(key)) {
                r.Fail(*node, key, "a colour finish is paint: it has no " + std::string(key));
            }
        }
        return f;
    }
    f.swatch = r.File(*swatch, "swatch");
    f.swatchPlace = r.PlaceOf(*swatch, "swatch");
    std::tie(f.widthMm, f.heightMm) = r.Size(r.Require("size"), "size");
    if (const toml::node* node = r.Find("rotation")) {
        // The range check comes first and gives the general message: 91 fails here, while 30
        // passes and is caught by the test for the three angles below.
        f.rotation = static_cast<int>(r.Integer(*node, "rotation", 0, 90));
        if (f.rotation != 0 && f.rotation != 45 && f.rotation != 90) {
            r.Fail(*node, "rotation", "must be 0, 45 or 90, not " + std::to_string(f.rotation));
        }
    }
    if (const toml::node* node = r.Find("layout")) {
        f.layout = LayoutOf(r, *node);
        // Needs the size, which is why it is read before the layout. Equal sides are refused too:
        // 300 by 300 fails, 600 by 100 passes. The error points at the size, not at the layout.
        if (f.layout == Layout::Herringbone && f.widthMm <= f.heightMm) {
            r.Fail(r.Require("size"), "size",
                   "a herringbone lays planks: the swatch must be wider than high");
        }
    }
    if (const toml::node* node = r.Find("grout")) {
        // Zero is allowed here, unlike for sizes, and means no joint width.
        f.groutMm = r.Number(*node, "grout", 0, kMaxMillimetres, false);
    }
    if (const toml::node* node = r.Find("grout-colour")) {
        f.groutColour = r.Colour(*node, "grout-colour");
    }
    if (const toml::node* node = r.Find("seed")) {
        f.seed = static_cast<std::uint32_t>(r.Integer(*node, "seed", 0, kMaxSeed));
    }
    return f;
}

// Reads the four corners of a surface in photograph pixels. Negative coordinates are accepted, so
// a corner may lie outside the picture. Both coordinates of a point are reported under the same
// key, and this index counts from 0, whereas surfaces and finishes are numbered from 1.
std::array<PointD, 4> ReadCorners(const TableReader& r, const toml::node& node) {
    const toml::array* points = node.as_array();
    if (points == nullptr || points->size() != 4) {
        r.Fail(node, "corners", "must be four points [[x, y], [x, y], [x, y], [x, y]]");
    }
    std::array<PointD, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        const toml::array* point = points->get(i)->as_array();
        const std::string key = "corners[" + std::to_string(i) + "]";
        if (point == nullptr || point->size() != 2) {
            r.Fail(*points->get(i), key, "must be a point [x, y] in pixels");
        }
        corners[i] = {r.Number(*point->get(0), key, -1.0e6, 1.0e6, false),
                      r.Number(*point->get(1), key, -1.0e6, 1.0e6, false)};
    }
    // Checked once all four points are known, since the order matters as well as the positions:
    // swapping two neighbouring corners makes the outline cross itself.
    if (!IsConvexQuadrilateral(corners)) {
        r.Fail(node, "corners",
               "the four corners do not make a convex quadrilateral (give them in the order "
               "of the rectangle's corners (0, 0), (W, 0), (W, H), (0, H))");
    }
    return corners;
}

// Reads one surface and its finishes. Under Draft rules the mask, the corners or scale, the size
// and the finishes may each be absent; the name is required under either set of rules.
SurfaceSpec ReadSurface(const TableReader& r, ManifestRules rules) {
    const bool draft = rules == ManifestRules::Draft;
    r.RefuseUnknownKeys({"name", "tab", "mask", "corners", "size", "mm-per-pixel", "reference",
                         "shading", "finish", "area"});
    SurfaceSpec s;
    s.place = r.Whole();
    s.name = r.String(r.Require("name"), "name");
    if (s.name.empty()) {
        r.Fail(r.Require("name"), "name", "must not be empty");
    }
    s.tab = r.OptionalString("tab").value_or(s.name);
    // The name is tested first. When the tab was copied from it, the tab cannot fail after the
    // name has passed, so Require("tab") is reached only when that key exists.
    for (const std::string* text : {&s.name, &s.tab}) {
        if (text->find_first_of("\t\r\n") != std::string::npos) {
            r.Fail(r.Require(text == &s.name ? "name" : "tab"), text == &s.name ? "name" : "tab",
                   "must not hold tabs or line breaks");
        }
    }
    if (!draft || r.Find("mask") != nullptr) {
        const toml::node& mask = r.Require("mask");
        s.mask = r.File(mask, "mask");
        s.maskPlace = r.PlaceOf(mask, "mask");
    }
    const toml::node* corners = r.Find("corners");
    const toml::node* scale = r.Find("mm-per-pixel");
    // The two null tests are equal when both keys are given or neither is. Both is refused under
    // either set of rules; neither is let through only for a draft.
    if ((corners == nullptr) == (scale == nullptr) &&
        !(draft && corners == nullptr && scale == nullptr)) {
        throw EManifestError(r.Whole().Say(
            corners ? "give either corners and size or mm-per-pixel, not both"
                    : "the key " + r.Prefix() + "corners (with size, or mm-per-pixel) is missing"));
    }
    if (corners != nullptr) {
        s.corners = ReadCorners(r, *corners);
        s.cornersPlace = r.PlaceOf(*corners, "corners");
        if (!draft || r.Find("size") != nullptr) {
            std::tie(s.widthMm, s.heightMm) = r.Size(r.Require("size"), "size");
        }
    } else if (scale == nullptr) {
        if (const toml::node* size = r.Find("size")) {
            std::tie(s.widthMm, s.heightMm) = r.Size(*size, "size");
        }
    } else {
        // The scale must be more than 0, and it excludes a size, which belongs to the mapping by
        // corners.
        s.mmPerPixel = r.Number(*scale, "mm-per-pixel", 0, kMaxMillimetres, true);
        if (const toml::node* size = r.Find("size")) {
            r.Fail(*size, "size", "goes with corners; a surface seen straight on has none");
        }
    }
    if (const toml::node* node = r.Find("reference")) {
        s.reference = r.Colour(*node, "reference");
        if (*s.reference == clBlack) {
            r.Fail(*node, "reference", "must not be black: it is what the light is divided by");
        }
    }
    if (const toml::node* node = r.Find("shading")) {
        s.shading = r.Number(*node, "shading", 0, 1, false);
    }
    const std::vector<const toml::table*> finishes = Tables(r, "finish");
    if (finishes.empty() && !draft) {
        throw EManifestError(
            r.Whole().Say("a surface needs at least one [[" + r.Prefix() + "finish]]"));
    }
    if (finishes.size() > 1000) {
        throw EManifestError(r.Whole().Say("a surface holds at most 1000 finishes"));
    }
    for (std::size_t i = 0; i < finishes.size(); ++i) {
        // Numbered from 1 as a person counts the tables, giving prefixes such as
        // "surface[2].finish[1].". File name and folder are passed on as the references r already
        // holds, so they last as long as r's own.
        const TableReader fr(*finishes[i], r.Prefix() + "finish[" + std::to_string(i + 1) + "].",
                             r.FileName(), r.Folder());
        s.finishes.push_back(ReadFinish(fr));
    }
    return s;
}

ShopSpec ReadShop(const TableReader& r) {
    r.RefuseUnknownKeys({"name", "logo", "accent", "link"});
    ShopSpec shop;
    if (const toml::node* node = r.Find("name")) {
        shop.name = r.String(*node, "name");
        // The limit counts bytes, so a letter outside ASCII uses more than one in UTF-8. Without
        // the cast to unsigned char, such bytes would be negative where char is signed and would
        // be taken for control characters.
        if (shop.name.size() > scene::kMaxShopName ||
            std::any_of(shop.name.begin(), shop.name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
            r.Fail(*node, "name",
                   "must be one line of at most " + std::to_string(scene::kMaxShopName) + " bytes");
        }
    }
    if (const toml::node* node = r.Find("logo")) {
        shop.logo = r.File(*node, "logo");
        shop.logoPlace = r.PlaceOf(*node, "logo");
    }
    if (const toml::node* node = r.Find("accent")) {
        shop.accent = r.Colour(*node, "accent");
    }
    if (const toml::node* node = r.Find("link")) {
        shop.link = r.String(*node, "link");
        // An empty answer means the link is acceptable; otherwise the text is worded to follow
        // "it" in the message.
        const std::string problem = scene::ShopLinkProblem(shop.link);
        if (!problem.empty()) {
            r.Fail(*node, "link", "must be an http:// or https:// address (it " + problem + ")");
        }
    }
    return shop;
}

}  // namespace

// The position in kLayoutNames is cast to the enum, so the names must stand in the same order as
// the values of Layout. The match is exact, including case.
std::optional<Layout> LayoutNamed(const std::string& name) {
    for (std::size_t i = 0; i < kLayoutNames.size(); ++i) {
        if (name == kLayoutNames[i]) {
            return static_cast<Layout>(i);
        }
    }
    return std::nullopt;
}

// Accepts exactly '#' and six hex digits of either case. Each digit shifts the value by four bits,
// so "#FF8000" grows through 0xF, 0xFF and 0xFF8 to 0xFF8000, with red in the highest byte.
std::optional<TColor> ColourFromText(const std::string& text) {
    bool ok = text.size() == 7 && text[0] == '#';
    TColor colour = 0;
    for (std::size_t i = 1; ok && i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        ok = digit >= 0;
        // A bad digit is -1; raising it to 0 keeps the sign bits out of the value, and the loop
        // then ends because ok is false.
        colour = colour << 4 | static_cast<TColor>(std::max(digit, 0));
    }
    return ok ? std::optional(colour) : std::nullopt;
}

// Gives a line such as "scene.toml:12:8: surface[1].size: must be a number", with the place in the
// file:line:column form that many editors can jump to.
std::string ManifestPlace::Say(const std::string& what) const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + key + ": " +
           what;
}

SceneManifest ParseSceneManifest(const std::string& text, const std::string& fileName,
                                 const std::string& folder, ManifestRules rules) {
    toml::table root;
    try {
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        // A syntax error leaves no table to take a key from, so this message is built by hand with
        // the place alone.
        const auto& begin = e.source().begin;
        throw EManifestError(fileName + ":" + std::to_string(begin.line) + ":" +
                             std::to_string(begin.column) +
                             ": not TOML: " + std::string(e.description()));
    }
    const TableReader r(root, "", fileName, folder);
    // "currency" and "tax" are let through here but not read in this function; the whole root is
    // handed to ReadProductData further down.
    r.RefuseUnknownKeys(
        {"photograph", "quality", "lossless", "surface", "currency", "tax", "shop"});
    SceneManifest m;
    const toml::node& photograph = r.Require("photograph");
    m.photograph = r.File(photograph, "photograph");
    m.photographPlace = r.PlaceOf(photograph, "photograph");
    if (const toml::node* node = r.Find("quality")) {
        m.quality = static_cast<int>(r.Integer(*node, "quality", 1, 100));
    }
    if (const toml::node* node = r.Find("lossless")) {
        m.lossless = r.Boolean(*node, "lossless");
    }
    const std::vector<const toml::table*> surfaces = Tables(r, "surface");
    // A draft may have no surface yet, but the upper limit of eight holds for it too.
    if ((surfaces.empty() && rules == ManifestRules::Scene) || surfaces.size() > 8) {
        // With no surface there is no node to point at, so the error names the start of the file.
        throw EManifestError(fileName +
                             ":1:1: surface: a scene has 1 to 8 [[surface]] tables, not " +
                             std::to_string(surfaces.size()));
    }
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        const TableReader sr(*surfaces[i], "surface[" + std::to_string(i + 1) + "].", fileName,
                             folder);
        m.surfaces.push_back(ReadSurface(sr, rules));
    }
    // Called after the loop, so m already holds the surfaces and their finishes in manifest order.
    // It gets the source text as well as the parsed tree.
    ReadProductData(root, text, fileName, m);
    if (const toml::node* node = r.Find("shop")) {
        if (!node->is_table()) {
            r.Fail(*node, "shop", "must be a table, [shop]");
        }
        m.shop = ReadShop(TableReader(*node->as_table(), "shop.", fileName, folder));
    }
    return m;
}

SceneManifest ReadSceneManifest(const std::string& path, ManifestRules rules) {
    // Binary mode passes line endings to the parser unchanged on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EFOpenError(path);
    }
    std::ostringstream text;
    // An empty file leaves the text empty and is refused later for its missing photograph.
    text << in.rdbuf();
    if (in.bad()) {
        throw EReadError();
    }
    // Made absolute first because a bare "scene.toml" has an empty parent path. Messages still
    // show the path as the caller gave it.
    const fs::path folder = fs::absolute(fs::path(path)).parent_path();
    return ParseSceneManifest(text.str(), path, folder.string(), rules);
}

}  // namespace decorscene
