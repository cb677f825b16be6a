/*
 * Checks manual pages at two levels: the escaped roff text itself, and what groff makes of a whole
 * page. The page tests start from the sample ProgramDoc that Tool() returns, write the page into
 * the temporary folder, run groff on it and search the rendered text. They need groff at
 * /usr/bin/groff.
 */
#include "tools/cli/ManPage.h"

#include <gtest/gtest.h>

#include "testsupport/ProgramRunner.h"
#include "testsupport/TempFolderTest.h"

namespace {

ProgramDoc Tool() {
    ProgramDoc doc;
    // The details begin a line with a dot and hold backslashes, so a page that left them unescaped
    // would lose text or make groff warn.
    doc.program = {"tool",
                   "COMMAND",
                   "Does things.",
                   "See\n.dots and \\back-slashes.\n",
                   {{"version", 0, false, "", "show the version and exit"}}};
    doc.purpose = "do things";
    doc.commands = {{"tool run", "LIB", "Runs LIB.", "", {{"out", 'o', true, "FILE", "to FILE"}}}};
    doc.exitStatus = "0 success.\n";
    return doc;
}

class ManPageTest : public TempFolderTest {};

}  // namespace

TEST(RoffText, PrintsEveryCharacterAsWritten) {
    // A dot or quote is a roff control character only at the start of a line, hence the \& there
    // and none in "in .middle".
    const struct {
        std::string text;
        std::string roff;
    } cases[] = {
        {"plain\n", "plain\n"},
        {"a-b --c\n", "a\\-b \\-\\-c\n"},
        {"C:\\x\n", "C:\\ex\n"},
        {".TH x\n", "\\&.TH x\n"},
        {"'quote\n", "\\&'quote\n"},
        {"in .middle\n", "in .middle\n"},
        {"one\n\ntwo\n", "one\n.PP\ntwo\n"},
        {"no break", "no break\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoffText(c.text), c.roff) << c.text;
    }
}

TEST_F(ManPageTest, GroffFormatsItWithoutWarningsAndShowsEveryPart) {
    const std::string page = Write("tool.1", ManPage(Tool(), "1.2", {"other", "tool"}));
    // -ww turns on all of groff's warnings, and -P-cbou makes its terminal driver drop colour
    // escapes and overstriking, so that bold words can be found as plain text.
    const ProgramResult r = RunProgram("/usr/bin/groff", {"-man", "-Tutf8", "-ww", "-P-cbou", page},
                                       dir_.string(), {"MANWIDTH=80"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no warnings";
    for (const char* part :
         {"TOOL(1)", "decorsuite 1.2", "tool - do things", "tool run LIB [-o FILE]", "Does things.",
          ".dots and \\back-slashes.", "--version", "-h, --help", "COMMANDS", "-o, --out FILE",
          "EXIT STATUS", "0 success.", "SEE ALSO", "other(1)"}) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    }
    // The page's header is TOOL(1) in capitals, so this search doesn't hit it.
    EXPECT_EQ(r.out.find("tool(1)"), std::string::npos) << "not its own see-also";
    EXPECT_EQ(r.out.find("tool COMMAND"), std::string::npos) << "runs only with a command";
}

TEST_F(ManPageTest, AProgramThatRunsAloneShowsItsOwnSynopsisBesideItsCommands) {
    ProgramDoc doc = Tool();
    doc.program.operands = "LIB";
    doc.runsWithoutCommand = true;
    const std::string page = Write("tool.1", ManPage(doc, "1.2", {}));
    const ProgramResult r = RunProgram("/usr/bin/groff", {"-man", "-Tutf8", "-ww", "-P-cbou", page},
                                       dir_.string(), {"MANWIDTH=80"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The two searches can't meet on one line: "tool run LIB" does not contain "tool LIB".
    const std::size_t own = r.out.find("tool LIB [--version]");
    const std::size_t command = r.out.find("tool run LIB [-o FILE]");
    ASSERT_NE(own, std::string::npos) << r.out;
    EXPECT_LT(own, command) << r.out;
}
