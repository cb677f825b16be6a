// Generates the kitchen demo's resource library.
//
//   kitchengen OUTPUT [--pictures FOLDER]
//
// writes every picture of the demo into the library file OUTPUT, and with --pictures also
// each one as a bitmap file in FOLDER, named by its place in the library, to look at.
// Every file is replaced whole (tools/cli/ReplaceFile.h), so a failed run leaves no half
// a library. Exit status 0 on success, 2 for usage errors and failures.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Stream.h"
#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/cli/ReportErrors.h"
#include "tools/kitchengen/KitchenLibrary.h"

namespace {

const std::vector<cli::OptionSpec> kOptions = {{"pictures", 0, true}};
constexpr const char* kUsage = "Usage: kitchengen OUTPUT [--pictures FOLDER]\n";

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

void WritePictures(const std::filesystem::path& folder, const std::vector<LibraryEntry>& entries) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw cli::EFileError("cannot make the folder " + folder.string() + ": " + error.message());
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::uint8_t>& bytes = entries[i].Data;
        cli::WriteWholeFile(
            (folder / PictureFileName(i, entries[i].Name)).string(),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
}

int Run(const std::vector<std::string>& words) {
    const cli::ParsedArguments arguments = cli::ParseArguments(words, kOptions);
    if (arguments.Has("help")) {
        std::cout << kUsage;
        return cli::kExitSuccess;
    }
    const std::vector<std::string> positionals = arguments.Positionals();
    if (positionals.size() != 1) {
        throw cli::EUsageError(positionals.empty() ? "no output file given"
                                                   : "more than one output file given");
    }
    const std::vector<LibraryEntry> entries = kitchen::gen::BuildKitchenLibrary();
    cli::ReplaceFile(positionals[0], [&](TStream& out) { WriteLibrary(out, entries); });
    if (const std::optional<std::string> folder = arguments.Value("pictures")) {
        WritePictures(*folder, entries);
    }
    return cli::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return cli::RunReportingErrors("kitchengen", kUsage, [&]() -> int { return Run(words); });
}
