/*
 * Pins down the exact text of usage lines, option lists and full help, and when a command line
 * asks for help or the version. Most tests use the one sample command below; the wrapping test
 * builds its own docs to reach the 80-column limit. AnswerHelpOrVersion is checked by both its
 * returned status and what it wrote.
 */
#include "tools/cli/Help.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/cli/Version.h"

namespace {

// Its two options differ in each respect the layout depends on: one has a short letter and a value
// name, the other neither.
const cli::CommandDoc kCommand = {
    "tool run",
    "LIB NAME",
    "Runs.",
    "More.\n",
    {{"output", 'o', true, "FILE", "write to FILE"}, {"decode", 0, false, "", "decode too"}},
};

}  // namespace

TEST(Help, UsageLineNamesOperandsThenEachOptionWithItsValue) {
    EXPECT_EQ(cli::UsageLine(kCommand), "tool run LIB NAME [-o FILE] [--decode]");
    // Empty operands and options must leave no trailing space behind the name.
    EXPECT_EQ(cli::UsageLine({"tool", "", "", "", {}}), "tool");
}

TEST(Help, UsageLineWrapsBefore80ColumnsUnderTheOperands) {
    // On one line this usage would take 209 columns with its "Usage: " prefix, so it has to wrap.
    cli::CommandDoc wide{"tool", "LIB", "", "", {}};
    for (const char* name : {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf",
                             "hotel", "india", "juliett", "kilo", "lima"}) {
        wide.options.push_back({name, 0, true, "VALUE"});
    }
    // The prefix counts towards the 80 columns, although UsageLine itself does not write it.
    const std::string line = "Usage: " + cli::UsageLine(wide);
    std::istringstream lines(line);
    std::string row;
    int count = 0;
    while (std::getline(lines, row)) {
        EXPECT_LE(row.size(), 80u) << row;
        // The first row starts with "Usage: tool ", whose 12 characters are the indent of the rows
        // after it.
        if (count++ > 0) {
            EXPECT_EQ(row.substr(0, 13), std::string(12, ' ') + "[") << "indented under LIB";
        }
    }
    EXPECT_GT(count, 1);
    // Exactly 80 columns still fits on one line.
    cli::CommandDoc exact{"t", std::string(80 - 9, 'X'), "", "", {}};
    // "Usage: " takes 7 columns, the name 1 and the space 1, which with the 71 letters makes 80.
    EXPECT_EQ(("Usage: " + cli::UsageLine(exact)).size(), 80u);
    // Adds " [--a]", 6 more columns, which no longer fit and force a line break.
    exact.options.push_back({"a", 0, false});
    EXPECT_NE(cli::UsageLine(exact).find('\n'), std::string::npos);
}

TEST(Help, OptionsLineUpTheirHelpAndEndWithHelp) {
    // The help starts after 22 characters here and after 24 in the second table, so the column
    // depends on the options listed. The -h line is added by OptionsHelp and is in neither table.
    EXPECT_EQ(cli::OptionsHelp(kCommand.options),
              "  -o, --output FILE   write to FILE\n"
              "  --decode            decode too\n"
              "  -h, --help          show this help and exit\n");
    // An option too long for the column has its help on the next line.
    const std::vector<cli::OptionSpec> longOne = {
        {"a-very-long-option-name", 0, true, "VALUE", "x"}};
    EXPECT_EQ(cli::OptionsHelp(longOne),
              "  --a-very-long-option-name VALUE\n"
              "                        x\n"
              "  -h, --help            show this help and exit\n");
}

TEST(Help, HelpTextHasUsageSummaryDetailsOptionsAndExitStatus) {
    EXPECT_EQ(cli::HelpText(kCommand, "0 fine.\n"),
              "Usage: tool run LIB NAME [-o FILE] [--decode]\nRuns.\n\nMore.\n\nOptions:\n" +
                  cli::OptionsHelp(kCommand.options) + "\nExit status: 0 fine.\n");
    // Without an exit status text the whole section is left out, heading included.
    EXPECT_EQ(cli::HelpText(kCommand).find("Exit status"), std::string::npos);
}

TEST(Help, HelpAndVersionAnswerBeforeADoubleDashOnly) {
    // Built from the version constant, so a new version number does not break the test.
    const std::string version =
        std::string("tool run (decorsuite) ") + cli::kDecorsuiteVersion + "\n";
    // Words the command does not know, such as "-style x", are passed over rather than refused.
    // "--helpful" is not taken for --help, and nothing after "--" counts.
    const struct {
        std::vector<std::string> words;
        std::optional<std::string> answer;
    } cases[] = {
        {{}, std::nullopt},
        {{"-platform", "offscreen"}, std::nullopt},
        {{"--version"}, version},
        {{"-style", "x", "--version"}, version},
        {{"-h"}, cli::HelpText(kCommand)},
        {{"--help", "--version"}, cli::HelpText(kCommand)},
        {{"--", "--help"}, std::nullopt},
        {{"--helpful"}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        const std::optional<int> status = cli::AnswerHelpOrVersion(kCommand, c.words, out);
        EXPECT_EQ(status.has_value(), c.answer.has_value()) << testing::PrintToString(c.words);
        // Where no answer is expected, nothing may have been written either.
        EXPECT_EQ(out.str(), c.answer.value_or(""));
        if (status) {
            EXPECT_EQ(*status, 0);
        }
    }
}
