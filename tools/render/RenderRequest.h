#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/cli/CommandDoc.h"
#include "tools/render/PictureFormat.h"
#include "tools/render/SceneLibrary.h"

// A finish asked for by a surface's tab name: "--surface Floor=f04", or "--floor f04".
struct SurfaceChoice {
    std::string surface;
    std::string finish;
};

// A decorrender command line as data: what to render and how.
struct RenderRequest {
    bool help = false;
    bool version = false;
    std::string library;
    std::string output;  // the picture, or with --all the folder
    // One design: a design code, and finishes asked for by surface, as given, in the order
    // given (a later one for the same surface wins).
    std::optional<std::string> design;
    std::vector<SurfaceChoice> finishes;
    bool all = false;
    std::optional<std::string> web;             // --web DIR: the site of the scene (WebExport.h)
    PictureFormat format = PictureFormat::Png;  // with --all; one design goes by -o's name
    int quality = kDefaultJpegQuality;
    int threads = 0;  // 0: one per core
    std::int64_t shard = 1;
    std::int64_t shards = 1;
    bool resume = false;
    bool quiet = false;
};

// Reads a command line (without the program name). EUsageError for options that are unknown
// (naming the surfaces), missing, malformed or that do not go together.
RenderRequest ParseRenderRequest(std::span<const std::string> words);

// decorrender's options and texts: the source of its --help, manual page and completion.
CommandDoc RenderDoc();
ProgramDoc RenderProgramDoc();
