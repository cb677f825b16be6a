#include "tools/cli/BashCompletion.h"

#include <gtest/gtest.h>

#include <span>

#include "testsupport/ProgramRunner.h"
#include "testsupport/TempFolderTest.h"

namespace {

// Sources bash-completion and the script, completes the words as if the cursor stood at the
// end of the last one, and gives the candidates one a line.
// Words typed, the cursor at the end of the last, and the candidates offered, one a line.
struct CompletionCase {
    std::vector<std::string> words;
    std::string candidates;
};

class BashCompletionTest : public TempFolderTest {
  protected:
    void ExpectCandidates(const cli::ProgramDoc& doc, std::span<const CompletionCase> cases) {
        for (const CompletionCase& c : cases) {
            EXPECT_EQ(Complete(doc, c.words), c.candidates) << testing::PrintToString(c.words);
        }
    }
    std::string Complete(const cli::ProgramDoc& doc, const std::vector<std::string>& words) {
        Write("completion", cli::BashCompletion(doc));
        Write("lib.zrl", "");
        std::string array;
        for (const std::string& w : words) {
            array += " '" + w + "'";
        }
        const std::string script =
            "source /usr/share/bash-completion/bash_completion\n"
            "source ./completion\n"
            "COMP_WORDS=(" +
            array +
            ")\n"
            "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
            "COMP_LINE=\"${COMP_WORDS[*]}\"\nCOMP_POINT=${#COMP_LINE}\n"
            // The function the script registered for the program.
            "f=$(complete -p " +
            doc.program.name + ")\nf=${f#*-F }\n${f%% *} " + doc.program.name +
            "\n"
            "printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
        const ProgramResult r = RunProgram("/bin/bash", {"-c", script}, dir_.string());
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
};

cli::ProgramDoc Tool() {
    cli::ProgramDoc doc;
    doc.program = {"tool", "COMMAND", "", "", {{"version", 0, false, "", ""}}};
    doc.commands = {
        {"tool run", "LIB", "", "", {{"out", 'o', true, "FILE", ""}, {"all", 0, false, "", ""}}},
        {"tool check", "LIB", "", "", {}},
    };
    return doc;
}

}  // namespace

TEST_F(BashCompletionTest, OffersCommandsOptionsAndFilesWhereEachBelongs) {
    const cli::ProgramDoc tool = Tool();
    const CompletionCase cases[] = {
        {{"tool", ""}, "check\nrun\n"},
        {{"tool", "r"}, "run\n"},
        {{"tool", "--"}, "--help\n--version\n"},
        {{"tool", "run", "-"}, "--all\n--help\n--out\n-h\n-o\n"},
        {{"tool", "run", "--a"}, "--all\n"},
        {{"tool", "check", "-"}, "--help\n-h\n"},
        {{"tool", "run", "li"}, "lib.zrl\n"},
        {{"tool", "run", "-o", "li"}, "lib.zrl\n"},
        {{"tool", "nonsense", "-"}, "\n"},
    };
    ExpectCandidates(tool, cases);
}

TEST_F(BashCompletionTest, AProgramWithoutCommandsOffersItsOptions) {
    cli::ProgramDoc render;
    render.program = {"render-it", "LIB", "", "", {{"output", 'o', true, "FILE", ""}}};
    EXPECT_EQ(Complete(render, {"render-it", "--o"}), "--output\n");
    EXPECT_EQ(Complete(render, {"render-it", "li"}), "lib.zrl\n");
}

// A program whose command lines without a command stand for one (decorrender LIB ...)
// offers, beside its commands, that form's options and files at the first word, and that
// form's options after a word that is no command.
TEST_F(BashCompletionTest, TheFormWithoutACommandCompletesItsOptionsAndFiles) {
    cli::ProgramDoc tool = Tool();
    tool.aliasOptions = {{"out", 'o', true, "FILE", ""}, {"join", 0, false, "", ""}};
    const CompletionCase cases[] = {
        {{"tool", "--"}, "--help\n--join\n--out\n"},
        {{"tool", "r"}, "run\n"},
        {{"tool", "li"}, "lib.zrl\n"},
        {{"tool", "lib.zrl", "--j"}, "--join\n"},
        {{"tool", "lib.zrl", "-o", "li"}, "lib.zrl\n"},
        {{"tool", "run", "--"}, "--all\n--help\n--out\n"},
    };
    ExpectCandidates(tool, cases);
}
