/*
 * Turns the file arguments of a create command into SourceFile records of name, type and path. An
 * explicit NAME:TYPE=PATH is split by position, while plain paths and the files of a folder both
 * go through SourceFromPath, so they are named by the same rule. File contents are not read here.
 */
#include "tools/zrl/CreateSources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/zrl/ZrlErrors.h"

namespace fs = std::filesystem;

namespace zrl {

// Example: "a:b:jpg=x=y.jpg" has its first '=' at 7 and the last ':' before it at 3, giving name
// "a:b", type "jpg" (7-3-1 = 3 characters) and path "x=y.jpg".
SourceFile ParseSourceEntry(const std::string& word) {
    const std::size_t equals = word.find('=');
    const std::size_t colon =
        equals == std::string::npos ? std::string::npos : word.rfind(':', equals);
    // An '=' without a ':' before it belongs to a plain path, so "photos/a=b.jpg" is stored as
    // name "a=b", type "jpg".
    if (colon == std::string::npos) {
        if (word.empty()) {
            throw cli::EUsageError("an empty entry");
        }
        return SourceFromPath(word);
    }
    SourceFile source{word.substr(0, colon), word.substr(colon + 1, equals - colon - 1),
                      word.substr(equals + 1)};
    // Name and type may both be empty, as in ":=oak.jpg"; only the path is required.
    if (source.path.empty()) {
        throw cli::EUsageError("no path in entry '" + word + "'");
    }
    return source;
}

SourceFile SourceFromPath(const std::string& path) {
    const fs::path fileName = fs::path(path).filename();
    std::string type = fileName.extension().string();
    if (!type.empty()) {
        type.erase(0, 1);  // the dot
    }
    return {fileName.stem().string(), type, path};
}

std::vector<SourceFile> SourcesOfFolder(const std::string& folder) {
    std::error_code error;
    // With an error code given, a folder that cannot be opened yields the end iterator instead of
    // an exception, so the loop is skipped and the check below reports it.
    fs::directory_iterator it(folder, error);
    std::vector<std::pair<std::string, std::string>> files;  // file name, path
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        // symlink_status looks at the link itself, so a link to a regular file is left out as
        // well.
        if (it->symlink_status(error).type() == fs::file_type::regular) {
            files.emplace_back(it->path().filename().string(), it->path().string());
        }
    }
    if (error) {
        throw EZrlError("cannot read folder " + folder + ": " + error.message());
    }
    // A directory is read in no particular order; sorting makes the order of the entries
    // repeatable.
    std::sort(files.begin(), files.end());
    std::vector<SourceFile> sources;
    sources.reserve(files.size());
    for (const auto& file : files) {
        sources.push_back(SourceFromPath(file.second));
    }
    return sources;
}

}  // namespace zrl
