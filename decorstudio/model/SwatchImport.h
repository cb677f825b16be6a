#pragma once

#include <string>
#include <vector>

#include "tools/decorscene/SceneManifest.h"

// Finishes from swatch pictures, as a shop has them: a few files, or a folder of them with a
// list beside them. Every picture is read whole before anything is returned, so a broken file
// among many is named and none of them is added.
//
// The list is CSV, comma-separated, one swatch a line: file, name, width mm, height mm, and
// optionally layout (straight, half, third, herringbone), rotation (0, 45, 90) and grout (mm).
// A first line whose width is not a number is a header and is skipped; fields may be quoted
// with '"' (a doubled quote inside stands for one); files are relative to the list's folder.

// The pictures with the same real size each, named after their files.
// EDecorStudio naming the file that is not a JPEG, PNG or BMP picture or is larger than
// decorscene takes, or a size not more than 0.
std::vector<decorscene::FinishSpec> SwatchFinishes(const std::vector<std::string>& files,
                                                   double widthMm, double heightMm);
// The swatches a list names. EDecorStudio naming the list's line and field at fault, or the
// picture as above.
std::vector<decorscene::FinishSpec> SwatchListFinishes(const std::string& csv);
// The same from the list's text, its files relative to folder, without reading the pictures
// (what SwatchListFinishes checks next); listName names it in errors.
std::vector<decorscene::FinishSpec> ParseSwatchList(const std::string& text,
                                                    const std::string& listName,
                                                    const std::string& folder);
// A folder of swatches: the list in it when it holds one (the only .csv file), else every
// picture in it (.jpg, .jpeg, .png, .bmp, in name order) at the size given. EDecorStudio as
// above, and for a folder with neither.
std::vector<decorscene::FinishSpec> SwatchFolderFinishes(const std::string& folder, double widthMm,
                                                         double heightMm);
// The list file a folder holds, or empty: what tells whether sizes must be asked for.
std::string SwatchListIn(const std::string& folder);
