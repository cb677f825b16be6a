/*
 * Locates, lists and loads files for tests. Paths from TestDataPath or FilesEndingIn can go
 * straight to ReadFileBytes.
 */
#include "testsupport/TestFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::filesystem::path TestDataPath(const std::string& relative) {
    return std::filesystem::path(DECORSUITE_TESTDATA_DIR) / relative;
}

std::vector<std::filesystem::path> FilesEndingIn(const std::filesystem::path& folder,
                                                 const std::string& suffix) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Looks at the folder's own entries only, without descending into subfolders.
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix)) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Tells a file that cannot be opened, which throws, from an empty one, which gives an empty
    // vector.
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
