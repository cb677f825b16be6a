/*
 * Writes, reads and recognises the manifests of rendered pictures, one JSON object a line.
 * ManifestLine makes the text of an entry, and ParseRenderManifest, which ReadRenderManifest calls
 * on a file's whole content, turns such lines back into entries in the order listed. A damaged
 * line is reported in the result rather than thrown, and the entries before it are kept;
 * LatestEntries then settles files listed more than once.
 */
#include "tools/render/RenderManifest.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "tools/cli/CliErrors.h"

namespace render {

namespace {

bool IsHexDigest(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The entry of one line; what is wrong with it in problem when it is none.
bool ParseLine(std::string_view line, ManifestEntry& entry, std::string& problem) {
    // The last argument turns exceptions off, so text that is no JSON comes back as a discarded
    // value.
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    const auto file = object.find("file");
    const auto code = object.find("code");
    const auto size = object.find("size");
    const auto sha = object.find("sha256");
    // The order matters: each iterator is compared with end() before it is read. A negative or
    // fractional size is refused too, since neither is parsed as an unsigned number.
    if (file == object.end() || !file->is_string() || file->get<std::string>().empty() ||
        code == object.end() || !code->is_string() || size == object.end() ||
        !size->is_number_unsigned() || sha == object.end() || !sha->is_string() ||
        !IsHexDigest(sha->get<std::string>())) {
        problem = "not a picture's entry (file, code, size, sha256)";
        return false;
    }
    entry = {file->get<std::string>(), code->get<std::string>(), size->get<std::uint64_t>(),
             sha->get<std::string>()};
    return true;
}

}  // namespace

std::string ManifestLine(const ManifestEntry& entry) {
    // A fixed key order keeps the lines easy to read and to compare.
    nlohmann::ordered_json object;
    object["file"] = entry.file;
    object["code"] = entry.code;
    object["size"] = entry.size;
    object["sha256"] = entry.sha256;
    // An indent of -1 puts the object on one line, and JSON escapes line breaks within strings, so
    // an entry can't spread over two lines. Bytes that are not UTF-8 are replaced, where dump
    // would otherwise throw.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

ManifestText ParseRenderManifest(std::string_view text) {
    ManifestText result;
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        const std::size_t end = text.find('\n', start);
        // A last line without its line break is refused even if it would parse.
        if (end == std::string_view::npos) {
            result.damage = "line " + std::to_string(number) + " is cut short";
            return result;
        }
        ManifestEntry entry;
        std::string problem;
        if (!ParseLine(text.substr(start, end - start), entry, problem)) {
            result.damage = "line " + std::to_string(number) + " is " + problem;
            return result;
        }
        result.entries.push_back(std::move(entry));
        start = end + 1;
        result.wholeBytes = start;
    }
    return result;
}

ManifestText ReadRenderManifest(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw cli::EFileError("cannot read the manifest " + path);
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        throw cli::EFileError("cannot read the manifest " + path);
    }
    return ParseRenderManifest(text);
}

std::map<std::string, ManifestEntry> LatestEntries(const std::vector<ManifestEntry>& entries) {
    std::map<std::string, ManifestEntry> latest;
    for (const ManifestEntry& entry : entries) {
        latest[entry.file] = entry;
    }
    return latest;
}

bool IsManifestName(std::string_view name) {
    // The numbers take no leading zero: manifest-2-of-8.jsonl matches, manifest-02-of-8.jsonl does
    // not.
    static const std::regex pattern("manifest(-[1-9][0-9]*-of-[1-9][0-9]*)?\\.jsonl");
    return std::regex_match(name.begin(), name.end(), pattern);
}

}  // namespace render
