#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/cli/CommandDoc.h"
#include "tools/render/PictureFormat.h"
#include "tools/render/SceneLibrary.h"
#include "tools/render/ShareNames.h"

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
    EncodeSettings encoding;
    int threads = 0;  // 0: one per core
    Share share;      // 1 of 1, not split, without --shard
    // --shard auto: the share comes from the environment (ShareFromEnvironment), with
    // shards from --shards N where the environment does not say it.
    bool shareFromEnvironment = false;
    std::optional<std::int64_t> shards;
    bool resume = false;
    // With --all --resume: kept pictures must also match their listed SHA-256. Alone
    // (decorrender --verify DIR...): check the folders against their manifests.
    bool verify = false;
    // decorrender --join -o OUT DIR...: join the shares in the folders into output.
    bool join = false;
    std::vector<std::string> folders;  // of --verify alone and of --join
    bool quiet = false;
    bool quotes = false;  // with --all: also each design's quote (QuoteList.h)
};

// Reads a command line (without the program name). EUsageError for options that are unknown
// (naming the surfaces), missing, malformed or that do not go together.
RenderRequest ParseRenderRequest(std::span<const std::string> words);

// decorrender's options and texts: the source of its --help, manual page and completion.
CommandDoc RenderDoc();
ProgramDoc RenderProgramDoc();
