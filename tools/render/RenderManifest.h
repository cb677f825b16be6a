#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// The manifest of a render: one line per picture made durable, a JSON object
//   {"file":"c14-t4-f04.png","code":"c14-t4-f04","size":48213,"sha256":"9f86...08"}
// with the file's name (relative to the manifest's folder), its design code, its size in
// bytes and its SHA-256 in lowercase hexadecimal. Lines are appended only after the pictures
// they list are on the disk, so every picture a manifest lists was whole when listed. A
// later line for the same file replaces an earlier one (a picture rendered again).
struct ManifestEntry {
    std::string file;
    std::string code;
    std::uint64_t size = 0;
    std::string sha256;
};

// The line of an entry, with its line break.
std::string ManifestLine(const ManifestEntry& entry);

// What a manifest's text holds, read up to its first line that is cut short or does not
// parse (what a power loss or a kill during an append leaves at its end).
struct ManifestText {
    std::vector<ManifestEntry> entries;  // in the order listed
    std::uint64_t wholeBytes = 0;        // the length of the lines read
    std::string damage;                  // "" when every line was read, else what is wrong
};

ManifestText ParseRenderManifest(std::string_view text);
// Reads the manifest file at path. EFileError naming it when it cannot be read.
ManifestText ReadRenderManifest(const std::string& path);

// The entries by file name, the last line for each file winning.
std::map<std::string, ManifestEntry> LatestEntries(const std::vector<ManifestEntry>& entries);

// Whether a folder's file name is that of a manifest: "manifest.jsonl" or
// "manifest-K-of-N.jsonl".
bool IsManifestName(std::string_view name);

}  // namespace render
