/*
 * Turns swatch pictures into finish records, from a set of picked files, a CSV list or a whole
 * folder. A folder goes down the list path when it holds exactly one list and otherwise down the
 * picture path. The text of a list is parsed completely before its pictures are opened, so a
 * mistake in the list is reported first. Failures leave as EDecorStudio and the finishes gathered
 * so far are dropped with the local vector, so a caller gets the full set or nothing.
 */
#include "decorstudio/model/SwatchImport.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codec/PictureReader.h"
#include "decorstudio/model/DecorStudioErrors.h"
#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/SceneBuild.h"

namespace fs = std::filesystem;

namespace {

// Reads the picture whole, as the build will.
void CheckSwatch(const std::string& path) {
    // The decoded picture is thrown away; only the fact that it decodes, and its size, matter
    // here.
    TBitmap picture;
    try {
        codec::ReadPicture(path, picture);
    } catch (const Exception& e) {
        throw EDecorStudio(path + ": " + e.Message() + "; no swatch was added");
    }
    // A side of exactly kMaxSwatchSide still passes.
    if (picture.Width() > decorscene::kMaxSwatchSide ||
        picture.Height() > decorscene::kMaxSwatchSide) {
        throw EDecorStudio(path + ": the swatch is " + std::to_string(picture.Width()) + " x " +
                           std::to_string(picture.Height()) + " pixels, more than " +
                           std::to_string(decorscene::kMaxSwatchSide) +
                           " a side; no swatch was added");
    }
}

void CheckSize(double widthMm, double heightMm) {
    // Written as a negated condition so that NaN, which fails every comparison, is refused too.
    if (!(widthMm > 0 && heightMm > 0 && widthMm <= 1e6 && heightMm <= 1e6)) {
        throw EDecorStudio("a swatch's width and height must be more than 0 mm");
    }
}

// Splits one line in a single pass with one quoted/unquoted state. For example, tile.jpg, "Oak
// ""A""", 600,300 gives tile.jpg, Oak "A", 600 and 300. An empty line gives one empty field, which
// ParseSwatchList uses to recognise blank lines.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                // Steps over the second quote of the pair; otherwise it would be taken as the
                // closing quote.
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // A comma opens the next field at once, so a trailing comma yields a final empty
            // field.
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    // Trimming comes after the quotes are gone, so blanks at the ends of a quoted field go as
    // well.
    for (std::string& f : fields) {
        const auto first = f.find_first_not_of(" \t");
        const auto last = f.find_last_not_of(" \t");
        f = first == std::string::npos ? "" : f.substr(first, last - first + 1);
    }
    return fields;
}

// The whole text must be consumed: "600mm" and "12,5" are refused. from_chars ignores the locale,
// so the decimal sign is a point on any machine.
bool ParseNumber(const std::string& text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

bool IsPicture(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".bmp";
}

}  // namespace

std::vector<decorscene::FinishSpec> SwatchFinishes(const std::vector<std::string>& files,
                                                   double widthMm, double heightMm) {
    // Checked before the loop, so a bad size is reported without decoding a single picture.
    CheckSize(widthMm, heightMm);
    std::vector<decorscene::FinishSpec> finishes;
    for (const std::string& file : files) {
        CheckSwatch(file);
        decorscene::FinishSpec f;
        // Made absolute so that the finish does not depend on the working directory later on.
        f.swatch = fs::absolute(file).lexically_normal().string();
        f.name = fs::path(file).stem().string();
        f.widthMm = widthMm;
        f.heightMm = heightMm;
        finishes.push_back(f);
    }
    return finishes;
}

std::vector<decorscene::FinishSpec> ParseSwatchList(const std::string& text, const std::string& csv,
                                                    const std::string& folderName) {
    const fs::path folder(folderName);
    std::istringstream in(text);
    std::vector<decorscene::FinishSpec> finishes;
    std::string line;
    // The number advances on skipped lines too, so errors give the line as an editor shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = CsvFields(line);
        // Returns the exception instead of throwing it, so that each call site reads as a throw. A
        // message starts like "list.csv:3: ".
        const auto fail = [&](const std::string& what) -> EDecorStudio {
            return EDecorStudio(csv + ":" + std::to_string(number) + ": " + what);
        };
        if (fields.size() == 1 && fields[0].empty()) {
            continue;
        }
        // Applied before the header test, so a header must have 4 to 7 fields as well.
        if (fields.size() < 4 || fields.size() > 7) {
            throw fail(
                "a swatch line holds file, name, width mm, height mm [, layout, rotation, "
                "grout], not " +
                std::to_string(fields.size()) + " fields");
        }
        decorscene::FinishSpec f;
        if (!ParseNumber(fields[2], f.widthMm)) {
            // Only the very first line may be a header; the same text after a leading blank line
            // is an error.
            if (number == 1) {
                continue;  // the header
            }
            throw fail("the width must be a number of mm, not '" + fields[2] + "'");
        }
        if (!ParseNumber(fields[3], f.heightMm)) {
            throw fail("the height must be a number of mm, not '" + fields[3] + "'");
        }
        if (!(f.widthMm > 0 && f.heightMm > 0 && f.widthMm <= 1e6 && f.heightMm <= 1e6)) {
            throw fail("the width and height must be more than 0 mm");
        }
        // An absolute path in the field replaces the folder, as the path operator / defines.
        f.swatch = (folder / fields[0]).lexically_normal().string();
        f.name = fields[1].empty() ? fs::path(fields[0]).stem().string() : fields[1];
        // An absent or empty optional field leaves the default of FinishSpec in place.
        if (fields.size() > 4 && !fields[4].empty()) {
            const std::string& layout = fields[4];
            const std::optional<decorscene::Layout> named = decorscene::LayoutNamed(layout);
            if (!named) {
                throw fail("the layout must be straight, half, third or herringbone, not '" +
                           layout + "'");
            }
            f.layout = *named;
            // Equal sides are refused as well: 600 x 120 passes, 300 x 300 does not.
            if (f.layout == decorscene::Layout::Herringbone && f.widthMm <= f.heightMm) {
                throw fail("a herringbone lays planks: the swatch must be wider than high");
            }
        }
        if (fields.size() > 5 && !fields[5].empty()) {
            double rotation = 0;
            if (!ParseNumber(fields[5], rotation) ||
                (rotation != 0 && rotation != 45 && rotation != 90)) {
                throw fail("the rotation must be 0, 45 or 90, not '" + fields[5] + "'");
            }
            // The cast loses nothing, since only 0, 45 and 90 get here; "45.0" is accepted too.
            f.rotation = static_cast<int>(rotation);
        }
        if (fields.size() > 6 && !fields[6].empty()) {
            if (!ParseNumber(fields[6], f.groutMm) || !(f.groutMm >= 0 && f.groutMm <= 1e6)) {
                throw fail("the grout must be a number of mm, 0 or more, not '" + fields[6] + "'");
            }
        }
        finishes.push_back(f);
    }
    // Reached with nothing when the text is empty or has only a header and blank lines.
    if (finishes.empty()) {
        throw EDecorStudio(csv + ": names no swatch");
    }
    return finishes;
}

std::vector<decorscene::FinishSpec> SwatchListFinishes(const std::string& csv) {
    // Binary mode may leave a carriage return at the end of each line; CsvFields drops it.
    std::ifstream in(csv, std::ios::binary);
    if (!in) {
        throw EDecorStudio(csv + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw EDecorStudio(csv + ": cannot be read");
    }
    const std::vector<decorscene::FinishSpec> finishes =
        ParseSwatchList(text.str(), csv, fs::absolute(csv).parent_path().string());
    for (const decorscene::FinishSpec& f : finishes) {
        CheckSwatch(f.swatch);
    }
    return finishes;
}

std::string SwatchListIn(const std::string& folder) {
    std::vector<std::string> lists;
    // A folder that cannot be opened yields no entries and so an empty result;
    // SwatchFolderFinishes then reports the error from its own walk.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csv") {
            lists.push_back(entry.path().string());
        }
    }
    // With two or more lists there is no telling which one is meant, so the result is empty, as
    // for none.
    return lists.size() == 1 ? lists.front() : std::string();
}

std::vector<decorscene::FinishSpec> SwatchFolderFinishes(const std::string& folder, double widthMm,
                                                         double heightMm) {
    const std::string list = SwatchListIn(folder);
    if (!list.empty()) {
        return SwatchListFinishes(list);
    }
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && IsPicture(entry.path())) {
            files.push_back(entry.path().string());
        }
    }
    // Tested before the empty check, because a folder that cannot be opened also leaves files
    // empty and would get the wrong reason.
    if (error) {
        throw EDecorStudio(folder + ": cannot be read: " + error.message());
    }
    if (files.empty()) {
        throw EDecorStudio(folder + ": holds no swatch picture (.jpg, .png, .bmp) and no list");
    }
    // The order of directory iteration is unspecified; sorting makes the finishes come out the
    // same every time.
    std::sort(files.begin(), files.end());
    return SwatchFinishes(files, widthMm, heightMm);
}
