#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/PictureFormat.h"
#include "tools/cli/CommandDoc.h"
#include "tools/cli/Subcommand.h"
#include "tools/render/SceneLibrary.h"
#include "tools/render/ShareNames.h"

namespace render {

// A finish asked for by a surface's tab name: "--surface Floor=f04", or "--floor f04".
struct SurfaceChoice {
    std::string surface;
    std::string finish;
};

// decorrender's commands: render designs as pictures, verify rendered folders against their
// manifests, join the shares of a split render, write a web site, print a design's quote.
enum class RenderCommand { Render, Verify, Join, Web, Quote };

// A decorrender command line as data: what to do and how.
struct RenderRequest {
    RenderCommand command = RenderCommand::Render;
    bool help = false;     // the form without a command: --help stands anywhere
    bool version = false;  // likewise --version
    std::string library;   // of render, web and quote
    // render: the picture, or with --all the folder; join: the folder of the joined index
    // and manifest; web: the site's folder (WebExport.h)
    std::string output;
    // One design: a design code, and finishes asked for by surface, as given, in the order
    // given (a later one for the same surface wins); quote: the design it prices.
    std::optional<std::string> design;
    std::vector<SurfaceChoice> finishes;
    bool all = false;
    codec::PictureFormat format =
        codec::PictureFormat::Png;  // with --all; one design goes by -o's name
    codec::EncodeSettings encoding;
    int threads = 0;  // 0: one per core
    Share share;      // 1 of 1, not split, without --shard
    // --shard auto: the share comes from the environment (ShareFromEnvironment), with
    // shards from --shards N where the environment does not say it.
    bool shareFromEnvironment = false;
    std::optional<std::int64_t> shards;
    bool resume = false;
    // render --all --resume --verify: kept pictures must also match their listed SHA-256.
    bool verifyResumed = false;
    std::vector<std::string> folders;  // of verify and join
    bool quiet = false;
    bool quotes = false;  // with --all: also each design's quote (QuoteList.h)
    bool json = false;    // quote: as JSON (QuoteJson.h) rather than text
};

// decorrender's commands (render, verify, join, web, quote), each reading its request from its
// arguments after the command's name and handing it to execute: the one source of their
// parsing, their --help, the manual page's COMMANDS and their completion. EUsageError for
// options that are missing, malformed or that do not go together.
std::vector<cli::Subcommand> RenderCommands(
    const std::function<int(const RenderRequest&)>& execute);

// Reads a command line in the form without a command, which stands for one of them and
// keeps the older command lines working: "LIB ..." for render, "LIB --web DIR" for web,
// "--verify DIR..." for verify and "--join -o OUT DIR..." for join (without the program
// name). EUsageError for options that are unknown (naming the surfaces), missing, malformed
// or that do not go together.
RenderRequest ParseRenderRequest(std::span<const std::string> words);

// The options of that form: the source of its parsing and completion.
std::vector<cli::OptionSpec> AliasOptions();

// decorrender and its commands as its help, manual page and completion describe them.
cli::ProgramDoc RenderProgramDoc();

}  // namespace render
