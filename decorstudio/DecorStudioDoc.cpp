#include "decorstudio/DecorStudioDoc.h"

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"

ProgramDoc DecorStudioDoc() {
    ProgramDoc doc;
    doc.program = {
        "decorstudio",
        "[PHOTO|SCENE.toml]",
        "Makes a scene library from a photograph of a room, with no image editor.",
        "Opens a photograph (JPEG, PNG or BMP, up to 8000 x 8000 pixels) to start a new\n"
        "scene, or a decorscene manifest SCENE.toml to edit one; every key of the manifest\n"
        "is kept. Add a surface for each part of the room that takes finishes, mark it on\n"
        "the photograph (a box around it, then clicks inside and outside it; a polygon; a\n"
        "brush and an eraser), drag the four corners of a rectangle lying on it while a\n"
        "grid in real units is drawn through them, and give one of its lengths: the other\n"
        "follows from the perspective where it can be told, and may be corrected. Add\n"
        "finishes from swatch pictures (one, several, or a folder with a CSV list of file,\n"
        "name, width mm, height mm, layout, rotation, grout) or as paint colours; choosing\n"
        "one lays it on the photograph in the room's light.\n"
        "\n"
        "Ctrl+Z undoes and Ctrl+Y redoes every edit. Ctrl+S saves the manifest with each\n"
        "surface's mask as a PNG beside it; Ctrl+B builds the library as decorscene build\n"
        "does and offers to open it in decorview. Unsaved work is kept beside the scene\n"
        "(SCENE.toml.autosave) and offered on the next start.\n"
        "\n"
        "Other arguments are the Qt toolkit's own (-platform, -style and the like).\n",
        {kVersionOption},
    };
    doc.purpose = "make a scene library from a photograph of a room";
    doc.exitStatus = "0 when the window is closed, 2 for a usage error.\n";
    doc.completion = true;  // options, then the photograph or scene's file name
    return doc;
}

std::string ParseDecorStudioArguments(const std::vector<std::string>& words) {
    const ParsedArguments parsed = ParseArguments(words, DecorStudioDoc().program.options);
    const std::vector<std::string> files = parsed.Positionals();
    if (files.size() > 1) {
        throw EUsageError("decorstudio opens one photograph or scene, not " +
                          std::to_string(files.size()));
    }
    return files.empty() ? std::string() : files.front();
}
