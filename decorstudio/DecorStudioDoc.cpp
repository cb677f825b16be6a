/*
 * Describes the decorstudio command line and parses it. The parser takes its options from the same
 * description that supplies the help text, so an option added there is both documented and
 * accepted. What remains after the options is at most one file name, handed back as text; whether
 * it is a photograph or a scene isn't decided here.
 */
#include "decorstudio/DecorStudioDoc.h"

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/WindowProgram.h"

cli::ProgramDoc DecorStudioDoc() {
    cli::ProgramDoc doc = cli::WindowProgramDoc(
        {"decorstudio",
         "[PHOTO|SCENE.toml]",
         "Makes a scene library from a photograph of a room, with no image editor.",
         "Opens a photograph (JPEG, PNG or BMP, up to 8000 x 8000 pixels, stood upright by\n"
         "its Exif orientation) to start a new scene, or a decorscene manifest SCENE.toml\n"
         "to edit one; every key of the manifest is kept. Add a surface for each part of\n"
         "the room that takes finishes and mark it on the photograph: a box around it,\n"
         "then clicks inside and outside it; a polygon; a brush and an eraser. Click the\n"
         "four corners of a rectangle lying on it and drag them while a grid in real units\n"
         "is drawn through them; polygons and corners snap to the photograph's straight\n"
         "edges. Give one of the rectangle's lengths: the other follows from the\n"
         "perspective where it can be told, and may be corrected. Add finishes from swatch\n"
         "pictures (one, several, or a folder with a CSV list of file, name, width mm,\n"
         "height mm, layout, rotation, grout) or as paint colours; choosing one lays it on\n"
         "the photograph in the room's light.\n"
         "\n"
         "Ctrl+Z undoes and Ctrl+Y redoes every edit. Ctrl+S saves the manifest with each\n"
         "surface's mask as a PNG beside it; Ctrl+B builds the library as decorscene build\n"
         "does and offers to open it in decorview. Unsaved work is kept beside the scene\n"
         "(SCENE.toml.autosave) and offered on the next start.\n",
         {cli::kVersionOption}},
        "make a scene library from a photograph of a room");
    doc.completion = true;  // options, then the photograph or scene's file name
    return doc;
}

std::string ParseDecorStudioArguments(const std::vector<std::string>& words) {
    // The description is built afresh for this call, as no copy of it is kept between calls.
    const cli::ParsedArguments parsed =
        cli::ParseArguments(words, DecorStudioDoc().program.options);
    const std::vector<std::string> files = parsed.Positionals();
    // Checked before a name is picked, so a second file is reported and not silently dropped; two
    // names give "not 2".
    if (files.size() > 1) {
        throw cli::EUsageError("decorstudio opens one photograph or scene, not " +
                               std::to_string(files.size()));
    }
    // No file is a valid start and gives an empty string; the test is also needed because front()
    // on an empty vector is undefined.
    return files.empty() ? std::string() : files.front();
}
