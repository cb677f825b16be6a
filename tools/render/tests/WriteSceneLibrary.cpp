// Writes the tests' small scene library (SceneLibraryBytes.h) to a file, for the tests that
// are scripts: write_scene_library FILE.

#include <fstream>
#include <iostream>

#include "testsupport/SceneLibraryBytes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_scene_library FILE\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << scenebytes::SmallSceneLibrary();
    file.close();
    return file ? 0 : 2;
}
