// Generates the kitchen demo's resource library.
//
//   kitchengen OUTPUT [--pictures FOLDER]
//
// writes every picture of the demo into the library file OUTPUT, and with --pictures also
// each one as a bitmap file in FOLDER, named by its place in the library, to look at.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/core/FileStream.h"
#include "tools/kitchengen/KitchenLibrary.h"

namespace {

void WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    TFileStream out(fileName, TFileMode::Create);
    out.WriteBuffer(bytes.data(), bytes.size());
    out.Flush();
}

// A file name from a resource name: its place, then the name with anything but letters,
// digits and dashes as '_'.
std::string PictureFileName(std::size_t index, const std::string& name) {
    std::string safe;
    for (char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        safe += plain ? c : '_';
    }
    std::string number = std::to_string(index);
    number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
    return number + "-" + safe + ".bmp";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--pictures")) {
        std::cerr << "usage: kitchengen OUTPUT [--pictures FOLDER]\n";
        return 2;
    }
    try {
        const std::vector<TzrLibraryEntry> entries = kitchen::gen::BuildKitchenLibrary();
        // Written beside the target and renamed, so a failed run leaves no half a library.
        const std::string output = argv[1];
        const std::string partial = output + ".partial";
        {
            TFileStream out(partial, TFileMode::Create);
            WriteLibrary(out, entries);
            out.Flush();
        }
        std::filesystem::rename(partial, output);
        if (argc == 4) {
            const std::filesystem::path folder = argv[3];
            std::filesystem::create_directories(folder);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                WriteFile((folder / PictureFileName(i, entries[i].Name)).string(), entries[i].Data);
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "kitchengen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
