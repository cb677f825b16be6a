/*
 * Joins the index, manifest and quote files of a split render in two passes. JoinShares first has
 * SharesIn read the share numbers off the manifest names in each folder and gathers them in a map,
 * stopping at a differing count, a doubled share or a gap. The second pass walks that map in share
 * order: each index row finds its manifest entry by file name and goes out again with a path
 * relative to the output folder. The joined texts grow in memory and are written after the last
 * check.
 */
#include "tools/render/Join.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "tools/cli/CliErrors.h"
#include "tools/render/Combinations.h"
#include "tools/render/OutputFile.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/RenderManifest.h"
#include "tools/render/ShareNames.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// One share and the folder its files lie in; a folder with several shares gives one of these for
// each.
struct FoundShare {
    Share share;
    fs::path folder;
};

// Binary mode keeps the line ends as they are, so rows and quote lists copied from the text come
// out unchanged.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw cli::EFileError("cannot read " + path.string());
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        throw cli::EFileError("cannot read " + path.string());
    }
    return text;
}

// The shares whose manifests a folder holds. A plain manifest.jsonl counts as the one share
// of a run not split, unless split ones are there too (then it is an earlier join's).
std::vector<FoundShare> SharesIn(const fs::path& folder) {
    static const std::regex split("manifest-([0-9]+)-of-([0-9]+)\\.jsonl");
    std::vector<FoundShare> found;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop and no
    // exception; the check after the loop turns that into an EFileError naming the folder.
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        std::smatch match;
        // The two groups are K and N: manifest-2-of-4.jsonl gives share 2 of 4, while a plain
        // manifest.jsonl does not match.
        if (IsManifestName(name) && std::regex_match(name, match, split)) {
            found.push_back({{std::stoll(match[1]), std::stoll(match[2]), true}, folder});
        }
    }
    if (error) {
        throw cli::EFileError("cannot read the folder " + folder.string() + ": " + error.message());
    }
    if (found.empty() && fs::exists(folder / ManifestFileName(Share{}))) {
        found.push_back({Share{}, folder});
    }
    return found;
}

std::string Describe(const Share& share) {
    return "share " + std::to_string(share.number) + " of " + std::to_string(share.count);
}

// The first field of a CSV row and the rest of the row after it (with its comma).
std::pair<std::string, std::string> SplitFirstField(const std::string& row) {
    // Without an opening quote the field ends at the first comma, or takes the whole row when
    // there is none.
    if (row.empty() || row[0] != '"') {
        const std::size_t comma = row.find(',');
        return {row.substr(0, comma), comma == std::string::npos ? "" : row.substr(comma)};
    }
    std::string field;
    std::size_t i = 1;
    for (; i < row.size(); ++i) {
        // A doubled quote inside the field stands for one: the row "a""b",7 gives the field a"b
        // and the rest ,7.
        if (row[i] == '"' && i + 1 < row.size() && row[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (row[i] == '"') {
            ++i;
            break;
        } else {
            field += row[i];
        }
    }
    return {field, row.substr(i)};
}

}  // namespace

JoinResult JoinShares(const std::string& out, const std::vector<std::string>& folders) {
    // Keyed by share number, so the second pass goes in share order whatever order the folders
    // were given in.
    std::map<std::int64_t, FoundShare> shares;
    std::int64_t count = 0;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(folder)) {
            throw cli::EFileError("no folder " + folder);
        }
        const std::vector<FoundShare> found = SharesIn(folder);
        if (found.empty()) {
            throw ERenderError(folder + " holds no manifest of a share");
        }
        for (const FoundShare& f : found) {
            // A count of 0 means that no share has been seen yet; the first one sets N for the
            // others.
            if (count != 0 && f.share.count != count) {
                throw ERenderError(folder + " holds " + Describe(f.share) + ", not of " +
                                   std::to_string(count) + " like the others");
            }
            count = f.share.count;
            const auto [at, added] = shares.emplace(f.share.number, f);
            // On a doubled number emplace keeps the earlier entry, and at points to it. equivalent
            // compares the folders on disk, not their spelling, so a and ./a count as the same
            // one.
            if (!added && fs::equivalent(at->second.folder, f.folder)) {
                continue;  // the same folder given twice
            }
            if (!added) {
                throw ERenderError(Describe(f.share) + " is in both " + at->second.folder.string() +
                                   " and " + folder);
            }
        }
    }
    if (shares.empty()) {
        throw ERenderError("no share folders given");
    }
    // With a count of 4 and shares 1, 2 and 4, this stops at k = 3.
    for (std::int64_t k = 1; k <= count; ++k) {
        if (!shares.contains(k)) {
            throw ERenderError("share " + std::to_string(k) + " of " + std::to_string(count) +
                               " is missing");
        }
    }

    std::error_code error;
    fs::create_directories(out, error);
    const fs::path outFolder = fs::absolute(out);
    std::set<std::string> codes;
    std::string index;
    std::string manifest;
    // The shares' quote lists (QuoteList.h), joined when every share wrote one.
    std::string quotes;
    std::int64_t quoted = 0;
    JoinResult result;
    for (const auto& [number, found] : shares) {
        const fs::path indexPath = found.folder / IndexFileName(found.share);
        if (!fs::exists(indexPath)) {
            throw ERenderError(Describe(found.share) + " in " + found.folder.string() +
                               " is not complete (no " + IndexFileName(found.share) +
                               "): run it again with --resume");
        }
        const ManifestText text =
            ReadRenderManifest((found.folder / ManifestFileName(found.share)).string());
        const auto listed = LatestEntries(text.entries);
        // Both paths must be absolute, since lexically_relative gives an empty path when just one
        // is. From out /r/all, the folder /r/s1 gives ../s1 and its pictures ../s1/NAME; out
        // itself gives a single dot, which lexically_normal drops below.
        const fs::path prefix = fs::absolute(found.folder).lexically_relative(outFolder);
        const std::string rows = ReadText(indexPath);
        std::size_t start = 0;
        // The index decides what goes out: a manifest entry that no row names is not carried over.
        while (start < rows.size()) {
            std::size_t end = rows.find('\n', start);
            // A last row without a line end runs to the end of the text; start then lies past it
            // and the loop stops.
            end = end == std::string::npos ? rows.size() : end;
            const auto [file, rest] = SplitFirstField(rows.substr(start, end - start));
            start = end + 1;
            const auto entry = listed.find(file);
            if (entry == listed.end()) {
                throw ERenderError(file + " of " + Describe(found.share) + " in " +
                                   found.folder.string() + " is not in its manifest");
            }
            if (!codes.insert(entry->second.code).second) {
                throw ERenderError("design " + entry->second.code + " is in two shares");
            }
            // A copy in which only the file changes; the row's other fields likewise pass through
            // in rest, which still has its leading comma.
            ManifestEntry joined = entry->second;
            joined.file = (prefix / file).lexically_normal().string();
            index += CsvField(joined.file) + rest + "\n";
            manifest += ManifestLine(joined);
            ++result.pictures;
        }
        if (const fs::path list = found.folder / QuotesFileName(found.share); fs::exists(list)) {
            quotes += ReadText(list);
            ++quoted;
        }
        ++result.shares;
    }
    // Quotes are joined for all shares or none: 2 lists among 3 shares stop the join here, before
    // any output file is written.
    if (quoted != 0 && quoted != result.shares) {
        throw ERenderError(
            "only " + std::to_string(quoted) + " of the " + std::to_string(result.shares) +
            " shares hold their quotes: run the others again with --resume --quotes");
    }
    // All input has been read by now, so out may itself be one of the share folders. The joined
    // manifest takes the name of a run not split, which SharesIn passes over while split manifests
    // lie beside it.
    cli::WriteWholeFile((outFolder / "index.csv").string(), index, kOutputFile);
    cli::WriteWholeFile((outFolder / ManifestFileName(Share{})).string(), manifest, kOutputFile);
    if (quoted != 0) {
        cli::WriteWholeFile((outFolder / QuotesFileName(Share{})).string(), quotes, kOutputFile);
    }
    return result;
}

}  // namespace render
