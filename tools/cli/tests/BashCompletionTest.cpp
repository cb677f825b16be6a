/*
 * Runs the generated completion script in a real bash and compares the candidates it offers. Each
 * test describes a program in a ProgramDoc and passes it with the typed words to Complete, which
 * simulates the cursor at the end of the last word. The three docs cover a program with commands,
 * one without, and one that works both ways.
 */
#include "tools/cli/BashCompletion.h"

#include <gtest/gtest.h>

#include "testsupport/ProgramRunner.h"
#include "testsupport/TempFolderTest.h"

namespace {

// Sources bash-completion and the script, completes the words as if the cursor stood at the
// end of the last one, and gives the candidates one a line.
class BashCompletionTest : public TempFolderTest {
  protected:
    std::string Complete(const ProgramDoc& doc, const std::vector<std::string>& words) {
        // Both files are read through the working directory given to bash below: the script is
        // sourced as ./completion, and lib.zrl is the file that "li" should complete to.
        Write("completion", BashCompletion(doc));
        Write("lib.zrl", "");
        std::string array;
        for (const std::string& w : words) {
            // The quotes keep an empty last word as an array element of its own, which stands for
            // a cursor after a space. A word containing a single quote would break the script.
            array += " '" + w + "'";
        }
        // Sets the variables bash gives a completion function; for "tool run -" there are three
        // words, so COMP_CWORD is 2. The function's name is cut out of what complete -p prints,
        // from after "-F " up to the next space. With no candidates printf still writes one
        // newline, so an empty answer reads "\n".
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

// The run command has an option with a value and one without; check has none, which shows that
// --help and -h are offered without being in a table.
ProgramDoc Tool() {
    ProgramDoc doc;
    doc.program = {"tool", "COMMAND", "", "", {{"version", 0, false, "", ""}}};
    doc.commands = {
        {"tool run", "LIB", "", "", {{"out", 'o', true, "FILE", ""}, {"all", 0, false, "", ""}}},
        {"tool check", "LIB", "", "", {}},
    };
    return doc;
}

}  // namespace

TEST_F(BashCompletionTest, OffersCommandsOptionsAndFilesWhereEachBelongs) {
    const ProgramDoc tool = Tool();
    // After "-o" the word is the option's value, so a file is offered; an unknown command offers
    // nothing, not even --help.
    const struct {
        std::vector<std::string> words;
        std::string candidates;
    } cases[] = {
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
    for (const auto& c : cases) {
        EXPECT_EQ(Complete(tool, c.words), c.candidates) << testing::PrintToString(c.words);
    }
}

TEST_F(BashCompletionTest, AProgramWithoutCommandsOffersItsOptions) {
    ProgramDoc render;
    render.program = {"render-it", "LIB", "", "", {{"output", 'o', true, "FILE", ""}}};
    EXPECT_EQ(Complete(render, {"render-it", "--o"}), "--output\n");
    EXPECT_EQ(Complete(render, {"render-it", "li"}), "lib.zrl\n");
}

TEST_F(BashCompletionTest, AProgramThatRunsAloneTakesAFirstWordThatIsNoCommandAsItsOwn) {
    ProgramDoc render;
    render.program = {"render-it", "LIB", "", "", {{"output", 'o', true, "FILE", ""}}};
    render.commands = {{"render-it quote", "LIB", "", "", {{"json", 0, false, "", ""}}}};
    // Lets the first word be either a command or an operand: "q" completes to quote and "li" to
    // the file. Once that word is complete it decides whose options follow, so lib.zrl leads to
    // --output and quote to --json.
    render.runsWithoutCommand = true;
    EXPECT_EQ(Complete(render, {"render-it", "li"}), "lib.zrl\n");
    EXPECT_EQ(Complete(render, {"render-it", "q"}), "quote\n");
    EXPECT_EQ(Complete(render, {"render-it", "lib.zrl", "--o"}), "--output\n");
    EXPECT_EQ(Complete(render, {"render-it", "quote", "--j"}), "--json\n");
    EXPECT_EQ(Complete(render, {"render-it", "quote", "li"}), "lib.zrl\n");
}
