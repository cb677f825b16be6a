#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TStream;

// One resource of a library being built.
struct LibraryEntry {
    std::string Name;
    std::string Type;
    std::vector<std::uint8_t> Data;
};

// Writes a whole new library into an empty stream (offsets count from where it starts): the
// header, the resources' bytes in the order given, then the directory, last, so the file
// can later be opened writable. EWriteError on a short write.
void WriteLibrary(TStream& stream, const std::vector<LibraryEntry>& entries);
