/*
 * Turns a program name into the path of a file to run. A name with a slash is only completed to a
 * path, without a look at the disk; a bare name is tried in one folder after another until an
 * executable regular file turns up.
 */
#include "platform/launch/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    // Folders can pass the execute check as well, so the file type is tested too.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

}  // namespace

std::string FindProgram(std::string_view name, std::string_view searchPath,
                        std::string_view currentDirectory) {
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string_view::npos) {
        return name.front() == '/' ? std::string(name) : JoinPath(currentDirectory, name);
    }
    while (!searchPath.empty()) {
        const std::size_t colon = searchPath.find(':');
        const std::string_view folder = searchPath.substr(0, colon);
        // For "/a::/b" the folders are "/a", an empty one, which is skipped, and "/b".
        searchPath =
            colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
        if (!folder.empty() && folder.front() == '/') {
            if (std::string path = JoinPath(folder, name); IsExecutableFile(path)) {
                return path;
            }
        }
    }
    return {};
}

std::string ProgramSearchPath() {
    if (const char* path = std::getenv("PATH")) {
        return path;
    }
    const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
    if (size == 0) {
        return "/usr/bin:/bin";
    }
    std::string path(size, '\0');
    ::confstr(_CS_PATH, path.data(), size);
    // The size from confstr counts the closing null, which is cut off here.
    path.resize(size - 1);
    return path;
}
