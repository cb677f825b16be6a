/*
 * Turns decorrender command lines into RenderRequest values by two routes. With a command name,
 * the entries built by RenderCommands pass their parsed arguments to ReadCommand and the resulting
 * request to execute. Without one, ParseRenderRequest parses the words against AliasOptions, works
 * out from the options which command is meant and returns the request to its caller. Both routes
 * share ReadLibrary, ReadRender and ReadFolders, which throw EUsageError at the first thing
 * missing, malformed or out of place. The option tables used for parsing also go into
 * RenderProgramDoc, so that the documentation follows them.
 */
#include "tools/render/RenderRequest.h"

#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/Help.h"
#include "tools/render/QuoteCommand.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/ShardEnvironment.h"
#include "tools/render/WholeNumber.h"

namespace render {

namespace {

// The upper bound ReadBatchOptions gives for -j, small enough that the 64-bit number can be cast
// to int.
constexpr int kMaxThreads = 1024;
// Short forms of --surface NAME=F for the demo's surfaces, in any scene whose surfaces
// have those names.
constexpr const char* kSurfaceShortForms[] = {"cabinet", "countertop", "floor"};
// An option the renderer does not know is most likely a surface it does not have.
constexpr const char* kSurfaceHint = "a surface's finish is chosen with --surface NAME=F";

// Built in one place because both tables of RenderOptions list it and its text should not differ
// between them.
cli::OptionSpec QuotesOption() {
    return {"quotes", 0, false, "", "with --all: also DIR/quotes.csv, each design's total"};
}

// The render command's options in the order --help lists them: one design's, then those
// of --all. With aliases, the table of the form without a command, in which --verify alone
// stands for the verify command and --join and --web for theirs.
std::vector<cli::OptionSpec> RenderOptions(bool aliases) {
    std::vector<cli::OptionSpec> options = {
        {"output", 'o', true, "FILE", "the picture to write; with --all, the folder (DIR)"},
        {"all", 0, false, "", "render every design"},
    };
    options.push_back({"design", 0, true, "CODE", "the design of this code (c14-t4-f04)"});
    options.push_back({"surface", 0, true, "NAME=F",
                       "the finish F for the surface NAME; repeatable, and changes --design"});
    // ReadDesign loops over the same array, so a name added there gets both its option and its
    // reading. The name serves as the long option, so it must not be that of another option in
    // these tables.
    for (const char* surface : kSurfaceShortForms) {
        options.push_back(
            {surface, 0, true, "F", std::string("short for --surface ") + surface + "=F"});
    }
    const std::vector<cli::OptionSpec> rest = {
        {"quality", 0, true, "N", "JPEG and WebP quality, 1 to 100 (default 90)"},
        {"png-level", 0, true, "L", "PNG compression: fast (the default), libpng, or 0 to 9"},
        {"lossless", 0, false, "", "WebP without loss (--quality then unused)"},
        {"format", 0, true, "F", "with --all: png (the default), jpg, bmp, ppm or webp"},
        {"jobs", 'j', true, "N", "with --all: worker threads (default: one per core)"},
        {"shard", 0, true, "K/N", "with --all: render only share K of N; auto: from the scheduler"},
        {"shards", 0, true, "N", "with --shard auto: the number of shares (Kubernetes)"},
        {"resume", 0, false, "",
         "with --all: keep the pictures the manifest lists, render the rest"},
    };
    options.insert(options.end(), rest.begin(), rest.end());
    // The two tables part here because --verify means less after the render command: it only goes
    // with --resume, while in the form without a command it can also stand alone. The options
    // --join, --web and --version belong to the second table only.
    if (!aliases) {
        options.push_back(
            {"verify", 0, false, "", "with --resume: kept pictures must match their SHA-256"});
        options.push_back({"quiet", 'q', false, "", "with --all: no progress line"});
        options.push_back(QuotesOption());
        return options;
    }
    const std::vector<cli::OptionSpec> withAliases = {
        {"verify", 0, false, "",
         "with --resume: kept pictures must match their SHA-256; alone: check DIR..."},
        {"join", 0, false, "", "join the share folders DIR... into -o OUT"},
        {"quiet", 'q', false, "", "with --all: no progress line"},
        QuotesOption(),
        {"web", 0, true, "DIR", "write a web site of every design into DIR; no other option"},
        cli::kVersionOption,
    };
    options.insert(options.end(), withAliases.begin(), withAliases.end());
    return options;
}

// Gives a bad number the same error type as the other refusals here: an ERenderError from
// WholeNumberIn leaves as an EUsageError with its message unchanged. Callers that cast the result
// to int count on high being within int's range.
std::int64_t Number(const std::string& text, const std::string& what, std::int64_t low,
                    std::int64_t high) {
    try {
        return WholeNumberIn(text, what, low, high);
    } catch (const ERenderError& e) {
        throw cli::EUsageError(e.Message());
    }
}

// For "auto" only the flag is set and share keeps its default; the environment is not looked at
// here, so the request depends on the words alone. Anything else must parse as K/N, and a failure
// becomes a usage error.
void ReadShard(const std::string& text, RenderRequest& request) {
    if (text == "auto") {
        request.shareFromEnvironment = true;
        return;
    }
    try {
        request.share = ParseShare(text, "--shard K/N");
    } catch (const ERenderError& e) {
        throw cli::EUsageError(e.Message());
    }
}

// The finishes asked for, in the order given: --surface NAME=F, its short forms and
// --design CODE.
void ReadDesign(const cli::ParsedArguments& arguments, RenderRequest& request) {
    // Stays without a value when --design is not given, which is what the check against --all
    // below tests.
    request.design = arguments.Value("design");
    // Walks the items themselves, since --surface may be repeated and may be mixed with the short
    // forms. Going through them once keeps the choices in the order given, which decides between
    // two for the same surface: with --floor f01 --surface floor=f04 the second comes later and
    // wins.
    for (const cli::Argument& a : arguments.Items()) {
        if (a.option == "surface") {
            const std::size_t equals = a.value.find('=');
            // Splits at the first equals sign, so a finish may hold others: Floor=a=b asks for the
            // finish a=b of Floor. A missing sign or an empty name, as in =f04, is refused.
            if (equals == std::string::npos || equals == 0) {
                throw cli::EUsageError(
                    "--surface takes NAME=F, a surface's name and a finish, not '" + a.value + "'");
            }
            request.finishes.push_back({a.value.substr(0, equals), a.value.substr(equals + 1)});
        }
        for (const char* surface : kSurfaceShortForms) {
            if (a.option == surface) {
                // The short form ends up as the same pair as the long one: --floor f04 gives floor
                // and f04, just as --surface floor=f04 does. What reads the request needs no case
                // for it.
                request.finishes.push_back({surface, a.value});
            }
        }
    }
    // Comes after the loop so that the short forms are caught as well as --surface. It relies on
    // ReadRender having set request.all before the call.
    if (request.all && (request.design || !request.finishes.empty())) {
        throw cli::EUsageError("--all renders every finish; it takes no --design or --surface");
    }
}

// --web DIR stands alone: a site holds every design.
void ReadWebSite(const cli::ParsedArguments& arguments, RenderRequest& request) {
    request.command = RenderCommand::Web;
    // Read without a test because ParseRenderRequest calls this only when --web is present, and
    // that option takes a value. An empty value is still possible and is refused next.
    request.output = *arguments.Value("web");
    if (request.output.empty()) {
        throw cli::EUsageError("--web takes the folder to write the site into");
    }
    for (const cli::Argument& a : arguments.Items()) {
        // Items without an option name are let through, so that the library, a positional
        // argument, does not count as an option beside --web.
        if (!a.option.empty() && a.option != "web") {
            throw cli::EUsageError("--web writes a site of every design; it takes no --" +
                                   a.option);
        }
    }
}

// Called for --all only. An option not given leaves the request's default in place, such as PNG
// for the format and 0 threads for one per core.
void ReadBatchOptions(const cli::ParsedArguments& arguments, RenderRequest& request) {
    if (auto format = arguments.Value("format")) {
        request.format = codec::FormatOfName(*format);
    }
    if (auto jobs = arguments.Value("jobs")) {
        request.threads = static_cast<int>(Number(*jobs, "-j", 1, kMaxThreads));
    }
    if (auto shard = arguments.Value("shard")) {
        ReadShard(*shard, request);
    }
    if (auto shards = arguments.Value("shards")) {
        // Needs ReadShard to have run, as that sets the flag. The order of the words does not
        // matter: --shards 8 --shard auto is accepted like the reverse, while --shards 8 with
        // --shard 2/8 or with no --shard is refused.
        if (!request.shareFromEnvironment) {
            throw cli::EUsageError("--shards goes with --shard auto");
        }
        request.shards = Number(*shards, "--shards", 1, kMaxShards);
    }
    request.resume = arguments.Has("resume");
    request.verifyResumed = arguments.Has("verify");
    // Both forms of the command line get here with --verify and --all. Without --resume no
    // pictures are kept, so there would be nothing to check, and the combination is refused rather
    // than ignored.
    if (request.verifyResumed && !request.resume) {
        throw cli::EUsageError(
            "--verify with --all goes with --resume: it checks the pictures kept");
    }
    request.quiet = arguments.Has("quiet");
    request.quotes = arguments.Has("quotes");
}

// The folders of verify and join, and join's output; command names the command in errors.
void ReadFolders(const cli::ParsedArguments& arguments, const std::string& command,
                 RenderRequest& request) {
    request.folders = arguments.Positionals();
    if (request.folders.empty()) {
        throw cli::EUsageError("no folder given to " + command);
    }
    // Only join writes files of its own and so needs an output folder. The caller must have set
    // request.command before this call, or a join would pass without one.
    if (request.command == RenderCommand::Join) {
        const std::optional<std::string> output = arguments.Value("output");
        if (!output || output->empty()) {
            throw cli::EUsageError("no output folder given (" + command + " -o OUT DIR...)");
        }
        request.output = *output;
    }
}

// decorrender --verify DIR... and decorrender --join -o OUT DIR...: folders, no library.
RenderRequest ReadFolderCommand(const cli::ParsedArguments& arguments, RenderRequest& request) {
    const bool join = arguments.Has("join");
    // Spelled with its dashes, as the user typed it, because it goes into the error messages;
    // ReadCommand passes the bare names instead.
    const char* command = join ? "--join" : "--verify";
    if (join && arguments.Has("verify")) {
        throw cli::EUsageError("--join and --verify are two commands: join first, then verify");
    }
    // Goes through the whole table rather than a list of forbidden options, so one added to the
    // table later is refused here unless it is made an exception. The exceptions are the two
    // commands themselves and --output for join: --verify DIR -o OUT fails with "--verify takes no
    // --output".
    for (const cli::OptionSpec& o : AliasOptions()) {
        if (o.longName != "join" && o.longName != "verify" && !(join && o.longName == "output") &&
            arguments.Has(o.longName)) {
            throw cli::EUsageError(std::string(command) + " takes no --" + o.longName);
        }
    }
    request.command = join ? RenderCommand::Join : RenderCommand::Verify;
    ReadFolders(arguments, command, request);
    return request;
}

// The one library of render and web.
std::string ReadLibrary(const cli::ParsedArguments& arguments) {
    const std::vector<std::string> positionals = arguments.Positionals();
    // Two or more positionals are refused instead of taking the first, which also catches a stray
    // word, such as an unquoted finish name with a space in it.
    if (positionals.size() != 1) {
        throw cli::EUsageError(positionals.empty() ? "no library given"
                                                   : "more than one library given");
    }
    return positionals[0];
}

// What render reads beside its library: one design and how to encode it, or with --all
// every design and how to run.
void ReadRender(const cli::ParsedArguments& arguments, RenderRequest& request) {
    // Set before anything else because the message about a missing output, the check in ReadDesign
    // and the choice of batch options all depend on it.
    request.all = arguments.Has("all");
    const std::optional<std::string> output = arguments.Value("output");
    if (!output || output->empty()) {
        throw cli::EUsageError(request.all ? "no output folder given (-o DIR)"
                                           : "no output file given (-o FILE)");
    }
    request.output = *output;
    if (auto quality = arguments.Value("quality")) {
        request.encoding.quality = static_cast<int>(Number(*quality, "--quality", 1, 100));
    }
    if (auto level = arguments.Value("png-level")) {
        // The two words are recognised before the text is read as a number, since Number would
        // refuse them. Each becomes a constant of the codec; otherwise 6 gives level 6, and 10 is
        // outside 0 to 9 and a usage error.
        request.encoding.pngLevel = *level == "libpng" ? codec::kLibpngDefaultLevel
                                    : *level == "fast"
                                        ? codec::kFastPngLevel
                                        : static_cast<int>(Number(*level, "--png-level", 0, 9));
    }
    request.encoding.lossless = arguments.Has("lossless");
    ReadDesign(arguments, request);
    if (request.all) {
        ReadBatchOptions(arguments, request);
        return;
    }
    // Reached for a single design only. These options are refused so that a forgotten --all is
    // noticed: --format jpg -o room.png would otherwise leave the user wondering which format
    // holds.
    for (const char* batchOnly :
         {"format", "jobs", "shard", "shards", "resume", "quiet", "quotes"}) {
        if (arguments.Has(batchOnly)) {
            throw cli::EUsageError(std::string("--") + batchOnly +
                                   " goes with --all; one design's format follows the name of -o");
        }
    }
}

// The request of a command given by its name, from its own table's arguments.
RenderRequest ReadCommand(RenderCommand command, const cli::ParsedArguments& arguments) {
    RenderRequest request;
    // Set before the switch because ReadFolders looks at it to tell join from verify.
    request.command = command;
    switch (command) {
        case RenderCommand::Render:
            request.library = ReadLibrary(arguments);
            ReadRender(arguments, request);
            break;
        case RenderCommand::Verify:
            ReadFolders(arguments, "verify", request);
            break;
        case RenderCommand::Join:
            ReadFolders(arguments, "join", request);
            break;
        case RenderCommand::Quote:
            request.library = ReadLibrary(arguments);
            request.design = arguments.Value("design");
            // Unlike render, where a design not given leaves the surfaces as pictured, quote
            // insists on a code.
            if (!request.design) {
                throw cli::EUsageError("no design given (--design CODE)");
            }
            request.json = arguments.Has("json");
            break;
        case RenderCommand::Web:
            request.library = ReadLibrary(arguments);
            // A missing -o becomes an empty string, so one check covers both that and -o with an
            // empty value.
            request.output = arguments.Value("output").value_or("");
            if (request.output.empty()) {
                throw cli::EUsageError("no folder given for the site (web -o DIR LIB)");
            }
            break;
    }
    return request;
}

constexpr const char* kRenderExitStatus =
    "0 success; 1 verify found a picture missing or changed; 2 usage errors, failures and\n"
    "a run stopped before its end.\n";

}  // namespace

RenderRequest ParseRenderRequest(std::span<const std::string> words) {
    // The lambda is called on the spot, which lets arguments be const although parsing sits in a
    // try block. Only an unknown option gets the hint about --surface added; other errors pass
    // through unchanged.
    const cli::ParsedArguments arguments = [&] {
        try {
            return cli::ParseArguments(words, AliasOptions());
        } catch (const cli::EUnknownOption& e) {
            throw cli::EUsageError(e.Message() + "; " + kSurfaceHint);
        }
    }();
    RenderRequest request;
    request.help = arguments.Has("help");
    request.version = arguments.Has("version");
    // Returns before any other check, so --help works without a library or an output. The other
    // fields then hold their defaults, with command at Render and library empty, so a caller must
    // look at help and version first.
    if (request.help || request.version) {
        return request;
    }
    // Decides between the two meanings of --verify. "--verify out1 out2" checks two folders,
    // whereas "LIB --all --resume --verify -o out" goes on to ReadRender, where it concerns the
    // kept pictures. With --join this branch is taken whether or not --all is there, and
    // ReadFolderCommand then refuses --all.
    if (arguments.Has("join") || (arguments.Has("verify") && !arguments.Has("all"))) {
        return ReadFolderCommand(arguments, request);
    }
    // Stands after the folder commands, whose positionals are folders in any number, and before
    // --web, which needs a library just as render does.
    request.library = ReadLibrary(arguments);
    if (arguments.Has("web")) {
        ReadWebSite(arguments, request);
        return request;
    }
    // The command needs no setting here, since Render is the default of a new request.
    ReadRender(arguments, request);
    return request;
}

std::vector<cli::OptionSpec> AliasOptions() {
    return RenderOptions(true);
}

std::vector<cli::Subcommand> RenderCommands(
    const std::function<int(const RenderRequest&)>& execute) {
    // Both lambdas capture by value because the returned commands outlive this call; a reference
    // to execute or command would dangle by the time one of them runs. Each use of run below binds
    // one command, so that its arguments go through the matching case of ReadCommand.
    const auto run = [execute](RenderCommand command) {
        return [execute, command](const cli::ParsedArguments& arguments) {
            return execute(ReadCommand(command, arguments));
        };
    };
    return {
        {
            "render",
            "LIB",
            "Renders one design, or every design, of a scene library as pictures.",
            "One design (-o FILE): --design CODE takes a design code as decorview shows it\n"
            "(c14-t4-f04; _ for a surface as pictured). --surface NAME=F gives the surface named\n"
            "NAME (its tab in decorview, letter case aside) the finish F: its row in decorview's\n"
            "picker (1 is the first), its thumbnail name (c14) or its finish name (\"Honey\n"
            "oak\"), letter case aside. A surface given nothing stays as the base picture shows\n"
            "it. The picture's format follows the name of FILE: .png, .jpg or .jpeg, .bmp, .ppm,\n"
            ".webp.\n"
            "\n"
            "Every design (--all -o DIR): one picture of each combination of one finish per\n"
            "surface, named by its design code (c14-t4-f04.png), DIR/index.csv with one row per\n"
            "picture and DIR/manifest.jsonl listing each picture made durable with its size and\n"
            "SHA-256 (index-K-of-N.csv and manifest-K-of-N.jsonl for share K of N). --shard K/N\n"
            "splits the combinations in a fixed way: the N shares together render each exactly\n"
            "once; --shard auto takes K/N from DECORRENDER_SHARD, a Slurm array task or a\n"
            "Kubernetes indexed job (JOB_COMPLETION_INDEX, with --shards N). The progress line is\n"
            "shown only when standard error is a terminal. Ctrl+C stops after the pictures being\n"
            "written; run again with --resume to finish. --quotes also writes DIR/quotes.csv, one\n"
            "row per design: its code, currency, total and total in minor units, and 1 when\n"
            "every surface has a price.\n",
            RenderOptions(false),
            run(RenderCommand::Render),
            kSurfaceHint,
        },
        {
            "verify",
            "DIR...",
            "Checks rendered folders against their manifests.",
            "Reads every picture the folders' manifests list again and reports each one missing\n"
            "or changed, one a line on standard output.\n",
            {},
            run(RenderCommand::Verify),
        },
        {
            "join",
            "DIR...",
            "Joins the shares of a split render into one index and manifest.",
            "Checks that the folders hold every share of a split exactly once and complete, and\n"
            "writes OUT/index.csv and OUT/manifest.jsonl for all, and OUT/quotes.csv where every\n"
            "share wrote its quotes (render --all --quotes).\n",
            {{"output", 'o', true, "OUT", "the folder of the joined index and manifest"}},
            run(RenderCommand::Join),
        },
        {
            "web",
            "LIB",
            "Writes a web site of every design of a scene library.",
            "DIR/index.html lets a web browser choose a finish per surface and composes each\n"
            "design as decorview shows it, from plain files on any web server or the disk;\n"
            "DIR/decor-room.js is the same as an element for a shop's own pages, which\n"
            "DIR/embed.html shows how to paste.\n",
            {{"output", 'o', true, "DIR", "the folder to write the site into"}},
            run(RenderCommand::Web),
        },
        {
            "quote",
            "LIB",
            "Prints what a design of a scene library costs.",
            QuoteDetails(),
            QuoteOptions(),
            run(RenderCommand::Quote),
        },
    };
}

cli::ProgramDoc RenderProgramDoc() {
    cli::ProgramDoc doc;
    doc.program = {
        "decorrender",
        "COMMAND [ARGUMENTS]...",
        "Renders designs of a scene library as pictures, exactly as decorview shows them.",
        "Run 'decorrender COMMAND --help' for the details of one command.\n"
        "\n"
        "The command lines without a command stand for the commands and keep working:\n"
        "'decorrender LIB [OPTIONS]' is 'decorrender render LIB [OPTIONS]', 'decorrender LIB\n"
        "--web DIR' is 'decorrender web -o DIR LIB', 'decorrender --verify DIR...' is\n"
        "'decorrender verify DIR...' and 'decorrender --join -o OUT DIR...' is 'decorrender\n"
        "join -o OUT DIR...'. A library named like a command is given as ./render.\n",
        {cli::kVersionOption},
    };
    doc.purpose = "render designs of a scene library as pictures";
    // An empty function will do for execute, as the commands are wanted here for their texts and
    // options. They must not be run: with valid arguments, calling the empty function would throw
    // std::bad_function_call.
    for (const cli::Subcommand& c : RenderCommands({})) {
        doc.commands.push_back(cli::DocOf("decorrender", c));
    }
    doc.aliasOptions = AliasOptions();
    doc.exitStatus = kRenderExitStatus;
    doc.completion = true;
    return doc;
}

}  // namespace render
