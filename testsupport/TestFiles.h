#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The repository's public test pictures (testdata/), found through DECORSUITE_TESTDATA_DIR.
std::filesystem::path TestDataPath(const std::string& relative);

// The files of a folder whose names end in suffix, sorted by name.
std::vector<std::filesystem::path> FilesEndingIn(const std::filesystem::path& folder,
                                                 const std::string& suffix);

// A whole file's bytes; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
