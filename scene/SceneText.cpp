/*
 * Turns the lines of a scene's text into a description, and a description into text. Parsing is a
 * single pass: each line is split at its TABs and handed, by its keyword, to a method that checks
 * it and adds to the description built so far. A surface's line says how many finishes follow, and
 * the reader holds that count until the next surface or the end of the text settles it. The first
 * error ends the pass with an ESceneError, so a caller gets a whole description or none.
 */
#include "scene/SceneText.h"

#include <charconv>
#include <set>
#include <string_view>

#include "scene/SceneErrors.h"

namespace scene {

namespace {

// Keeps empty fields: a TAB at the end of the line gives an empty last one. The result has at
// least one field, even for an empty line, so Read can look at fields[0] unchecked.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// Reads the lines one by one, naming the line in every error.
class SceneTextReader {
  public:
    explicit SceneTextReader(const std::vector<std::string>& lines) : lines_(lines) {}

    SceneDescription Read();

  private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw ESceneError("scene text, line " + std::to_string(number_) + ": " + problem);
    }
    // count includes the keyword, but the message leaves it out on both sides: a base line with
    // just a name has 2 fields where 3 are needed, and the error says it takes 2, not 1.
    void Expect(const std::vector<std::string>& fields, std::size_t count,
                std::string_view what) const {
        if (fields.size() != count) {
            Fail(std::string(what) + " takes " + std::to_string(count - 1) +
                 " TAB-separated fields, not " + std::to_string(fields.size() - 1));
        }
    }
    std::size_t Count(const std::string& text, std::size_t most) const;
    void ReadBase(const std::vector<std::string>& fields);
    void ReadSurface(const std::vector<std::string>& fields);
    void ReadFinish(const std::vector<std::string>& fields);
    void EndSurface();

    // A reference, so the lines must outlive the reader.
    const std::vector<std::string>& lines_;
    std::size_t number_ = 0;  // of the line being read, from 1
    SceneDescription scene_;
    bool haveBase_ = false;
    // The count on the latest surface line. With surfaceLine_ and thumbnails_ it belongs to the
    // last element of scene_.surfaces, and ReadSurface sets all three anew.
    std::size_t expectedFinishes_ = 0;
    std::size_t surfaceLine_ = 0;
    std::set<std::string> thumbnails_;
};

std::size_t SceneTextReader::Count(const std::string& text, std::size_t most) const {
    std::size_t value = 0;
    // For an unsigned value from_chars accepts no leading space or sign, and it reports overflow
    // as an error. Comparing end with the end of the text refuses a tail, as in "20x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > most) {
        Fail("the finish count '" + text + "' is not a number from 1 to " + std::to_string(most));
    }
    return value;
}

void SceneTextReader::ReadBase(const std::vector<std::string>& fields) {
    Expect(fields, 3, "base");
    if (haveBase_) {
        Fail("a second base picture");
    }
    if (!scene_.surfaces.empty()) {
        Fail("the base picture comes before the surfaces");
    }
    if (fields[1].empty()) {
        Fail("the base picture has no name");
    }
    scene_.base = {fields[1], fields[2], ""};
    haveBase_ = true;
}

void SceneTextReader::ReadSurface(const std::vector<std::string>& fields) {
    Expect(fields, 4, "surface");
    // Has to come before expectedFinishes_ and surfaceLine_ are overwritten below, because it
    // judges the previous surface by them.
    EndSurface();
    if (scene_.surfaces.size() == kMaxSurfaces) {
        Fail("more than " + std::to_string(kMaxSurfaces) + " surfaces");
    }
    if (fields[1].empty()) {
        Fail("the surface has no tab name");
    }
    SurfaceDescription surface;
    surface.tabName = fields[1];
    surface.displayName = fields[2].empty() ? fields[1] : fields[2];
    expectedFinishes_ = Count(fields[3], kMaxFinishes);
    surfaceLine_ = number_;
    thumbnails_.clear();
    scene_.surfaces.push_back(std::move(surface));
}

void SceneTextReader::ReadFinish(const std::vector<std::string>& fields) {
    Expect(fields, 4, "finish");
    if (scene_.surfaces.empty()) {
        Fail("a finish before any surface");
    }
    SurfaceDescription& surface = scene_.surfaces.back();
    // A surplus finish is refused at its own line, which leaves only a shortage for EndSurface to
    // find.
    if (surface.finishes.size() == expectedFinishes_) {
        Fail("surface " + surface.tabName + " has more finishes than the " +
             std::to_string(expectedFinishes_) + " its line says");
    }
    if (fields[1].empty()) {
        Fail("the finish has no thumbnail name");
    }
    if (!thumbnails_.insert(fields[1]).second) {
        Fail("thumbnail " + fields[1] + " is named twice in surface " + surface.tabName);
    }
    FinishDescription finish;
    finish.thumbnail = {fields[1], fields[2], ""};
    finish.name = fields[3];
    surface.finishes.push_back(std::move(finish));
}

void SceneTextReader::EndSurface() {
    if (!scene_.surfaces.empty() && scene_.surfaces.back().finishes.size() != expectedFinishes_) {
        const SurfaceDescription& surface = scene_.surfaces.back();
        throw ESceneError("scene text, line " + std::to_string(surfaceLine_) + ": surface " +
                          surface.tabName + " says " + std::to_string(expectedFinishes_) +
                          " finishes but " + std::to_string(surface.finishes.size()) +
                          " follow it");
    }
}

SceneDescription SceneTextReader::Read() {
    bool haveHeader = false;
    for (const std::string& line : lines_) {
        // Counted before the skip, so that blank lines and comments do not shift the numbers in
        // the errors.
        ++number_;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!haveHeader) {
            if (line != kSceneTextHeader) {
                Fail(std::string("expected \"") + kSceneTextHeader + "\"");
            }
            haveHeader = true;
            continue;
        }
        const std::vector<std::string> fields = SplitFields(line);
        if (fields[0] == "base") {
            ReadBase(fields);
        } else if (fields[0] == "surface") {
            ReadSurface(fields);
        } else if (fields[0] == "finish") {
            ReadFinish(fields);
        } else {
            Fail("unknown line '" + fields[0] + "'");
        }
    }
    if (!haveHeader) {
        throw ESceneError(std::string("scene text: it is empty; expected \"") + kSceneTextHeader +
                          "\"");
    }
    EndSurface();
    if (!haveBase_) {
        throw ESceneError("scene text: no base picture");
    }
    if (scene_.surfaces.empty()) {
        throw ESceneError("scene text: no surface");
    }
    scene_.fromLibrary = true;
    // scene_ is a member, so without the move it would be copied. The reader is spent afterwards.
    return std::move(scene_);
}

void AppendField(std::string& text, std::string_view field) {
    // When read back, a TAB inside a name would shift the fields after it, and a line break would
    // cut the line in two.
    if (field.find_first_of("\t\r\n") != std::string_view::npos) {
        throw ESceneError("the scene text cannot hold '" + std::string(field) +
                          "': a name holds a TAB or a line break");
    }
    text += '\t';
    text.append(field);
}

}  // namespace

// The lines must come without their line ends: a CR left on the header would make it differ from
// kSceneTextHeader.
SceneDescription ParseSceneText(const std::vector<std::string>& lines) {
    return SceneTextReader(lines).Read();
}

std::string SceneText(const SceneDescription& description) {
    std::string text = std::string(kSceneTextHeader) + "\r\n";
    text += "base";
    AppendField(text, description.base.name);
    AppendField(text, description.base.type);
    text += "\r\n";
    for (const SurfaceDescription& surface : description.surfaces) {
        text += "surface";
        AppendField(text, surface.tabName);
        AppendField(text, surface.displayName);
        AppendField(text, std::to_string(surface.finishes.size()));
        text += "\r\n";
        for (const FinishDescription& finish : surface.finishes) {
            text += "finish";
            AppendField(text, finish.thumbnail.name);
            AppendField(text, finish.thumbnail.type);
            AppendField(text, finish.name);
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace scene
