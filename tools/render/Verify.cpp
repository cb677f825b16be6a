/*
 * Checks the files in a render's folder against the manifests there. VerifyFolder picks the
 * manifests, reduces each to the latest entry for each file, and has ListedFileProblem test every
 * entry. Differences are collected as text so that one run reports them all, while a file or
 * folder that cannot be read ends the check with an exception.
 */
#include "tools/render/Verify.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/cli/CliErrors.h"
#include "tools/render/Sha256.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// A plain manifest.jsonl hides any share manifests beside it, so their entries are not checked as
// well.
std::vector<std::string> ManifestsOf(const std::string& folder) {
    if (fs::exists(fs::path(folder) / "manifest.jsonl")) {
        return {"manifest.jsonl"};
    }
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        if (IsManifestName(name)) {
            names.push_back(name);
        }
    }
    if (error) {
        throw cli::EFileError("cannot read the folder " + folder + ": " + error.message());
    }
    // A directory has no set order; sorting makes the report repeatable. The order is by text, so
    // share 10 comes before share 2.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string ListedFileProblem(const std::string& folder, const ManifestEntry& entry, bool hash) {
    const std::string path = (fs::path(folder) / entry.file).string();
    struct stat st {};
    // lstat does not follow a link, so a symbolic link is reported as no regular file even when
    // its target would match.
    if (::lstat(path.c_str(), &st) != 0) {
        // Only a file that is not there counts as missing. Other errors leave its state unknown,
        // so they throw.
        if (errno == ENOENT) {
            return "missing";
        }
        throw cli::EFileError("cannot read " + path + ": " + std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return "not a regular file";
    }
    // Compared before the digest, so that a file of the wrong size need not be read.
    if (static_cast<std::uint64_t>(st.st_size) != entry.size) {
        return "size " + std::to_string(st.st_size) + ", listed " + std::to_string(entry.size);
    }
    if (hash && Sha256OfFile(path) != entry.sha256) {
        return "contents changed (SHA-256 differs)";
    }
    return "";
}

Verification VerifyFolder(const std::string& folder) {
    const std::vector<std::string> manifests = ManifestsOf(folder);
    if (manifests.empty()) {
        throw cli::EFileError("no manifest in " + folder +
                              " (manifest.jsonl or manifest-K-of-N.jsonl): nothing to verify");
    }
    Verification result;
    for (const std::string& name : manifests) {
        const ManifestText text = ReadRenderManifest((fs::path(folder) / name).string());
        for (const auto& [file, entry] : LatestEntries(text.entries)) {
            ++result.checked;
            const std::string problem = ListedFileProblem(folder, entry, true);
            if (!problem.empty()) {
                result.problems.push_back(file + ": " + problem);
            }
        }
        // Damage adds a line to the report; the entries that could be read have been checked all
        // the same.
        if (!text.damage.empty()) {
            result.problems.push_back(name + ": " + text.damage);
        }
    }
    return result;
}

}  // namespace render
