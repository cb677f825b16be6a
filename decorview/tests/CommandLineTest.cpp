// decorview's --help and --version answer without a window system, so the manual page and a
// packager's checks need no display.

#include <gtest/gtest.h>

#include "decorview/DecorViewDoc.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/TempFolderTest.h"
#include "tools/cli/Help.h"

namespace {

class DecorViewCommandLine : public TempFolderTest {};

}  // namespace

TEST_F(DecorViewCommandLine, HelpAndVersionNeedNoDisplay) {
    // The X11 platform with no display to reach: making the application object would fail.
    const std::vector<std::string> noDisplay = {"QT_QPA_PLATFORM=xcb",
                                                "DISPLAY=", "WAYLAND_DISPLAY="};
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"--help"}, cli::HelpText(DecorViewDoc().program)},
        {{"-h"}, cli::HelpText(DecorViewDoc().program)},
        {{"-platform", "xcb", "--version"}, cli::VersionText("decorview")},
    };
    for (const auto& c : cases) {
        const ProgramResult r =
            RunProgram(DECORVIEW_PROGRAM, c.arguments, dir_.string(), noDisplay);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}
