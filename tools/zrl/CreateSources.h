#pragma once

#include <string>
#include <vector>

namespace zrl {

// A file to be stored in a new library, with the name and type it gets there.
struct SourceFile {
    std::string name;
    std::string type;
    std::string path;

    bool operator==(const SourceFile&) const = default;
};

// An entry of "zrl create": NAME:TYPE=PATH when the text before the first '=' holds a ':'
// (the name is what stands before the last of those colons, so a name may hold ':' but no
// '=', a type neither), otherwise a PATH whose file name gives the name and the type.
// EUsageError for an empty path.
SourceFile ParseSourceEntry(const std::string& word);

// The name and type a file gets from its path: the file name without its last extension,
// and that extension without its dot ("a/b.c.bmp" gives "b.c" and "bmp"; a file name
// starting with its only dot, like ".notes", has no extension).
SourceFile SourceFromPath(const std::string& path);

// Every regular file of folder, sorted by file name byte for byte. Symbolic links, folders
// and special files are left out: only what is really in the folder is stored, and nothing
// is read that could block or never end. EZrlError when the folder cannot be read.
std::vector<SourceFile> SourcesOfFolder(const std::string& folder);

}  // namespace zrl
