#pragma once

#include <span>
#include <string_view>

namespace render {

// The web site's own files (tools/render/web/: the page, its script and its style sheet),
// built into decorrender by cmake/EmbedFiles.cmake, so that the installed program needs
// nothing beside it.
struct EmbeddedFile {
    std::string_view name;  // the file's name, without a folder: "index.html"
    std::string_view bytes;
};

// Every file of tools/render/web/, in a fixed order.
std::span<const EmbeddedFile> WebAssets();

}  // namespace render
