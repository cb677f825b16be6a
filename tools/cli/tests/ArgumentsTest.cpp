/*
 * Checks how ParseArguments splits words into options and operands, and what it refuses. The tests
 * share one small option table; the accepted forms are compared as text made by Show, the refused
 * ones by the message of the EUsageError. The last test covers a repeated option, which parses but
 * cannot be read as a single value.
 */
#include "tools/cli/Arguments.h"

#include <gtest/gtest.h>

#include "tools/cli/CliErrors.h"

namespace {

// One option with a short form and a value, and one with neither: the 0 stands for no short
// letter.
const std::vector<cli::OptionSpec> kOptions = {{"output", 'o', true}, {"decode", 0, false}};

// Writes the items in their parsed order, operands in brackets and options by their long name, so
// "-o out lib" becomes "--output=out;[lib]". An option without a value shows nothing after the
// equals sign.
std::string Show(const cli::ParsedArguments& parsed) {
    std::string s;
    for (const cli::Argument& a : parsed.Items()) {
        s += a.option.empty() ? "[" + a.value + "]" : "--" + a.option + "=" + a.value + ";";
    }
    return s;
}

}  // namespace

TEST(Arguments, KeepsOrderAndTakesValuesInEveryForm) {
    // An option that needs a value takes the next word even if it looks like an option, so "-o
    // --decode" sets output to "--decode". Only the first equals sign separates name and value,
    // and after "--" every word is an operand, a second "--" included.
    const struct {
        std::vector<std::string> words;
        std::string parsed;
    } cases[] = {
        {{"lib", "name", "type"}, "[lib][name][type]"},
        {{"-o", "out", "lib"}, "--output=out;[lib]"},
        {{"lib", "-oout"}, "[lib]--output=out;"},
        {{"--output", "out"}, "--output=out;"},
        {{"--output=a=b"}, "--output=a=b;"},
        {{"--output="}, "--output=;"},
        {{"-o", "-"}, "--output=-;"},
        {{"-o", "--decode"}, "--output=--decode;"},
        {{"-"}, "[-]"},
        {{"--decode", "lib"}, "--decode=;[lib]"},
        {{"--", "-o", "--decode", "--"}, "[-o][--decode][--]"},
        {{"a", "--", "-x"}, "[a][-x]"},
        {{"--help"}, "--help=;"},
        {{"x", "-h"}, "[x]--help=;"},
        {{""}, "[]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(cli::ParseArguments(c.words, kOptions)), c.parsed)
            << testing::PrintToString(c.words);
    }
}

TEST(Arguments, RefusesWhatItDoesNotKnowWithAMessageNamingIt) {
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"-x"}, "unknown option -x"},
        {{"--frob"}, "unknown option --frob"},
        {{"--frob=1"}, "unknown option --frob"},
        {{"--dir", "d"}, "unknown option --dir"},
        {{"lib", "-o"}, "option -o needs a value"},
        {{"--output"}, "option --output needs a value"},
        {{"--decode=yes"}, "option --decode takes no value"},
        {{"-hx"}, "unknown option -hx"},
    };
    for (const auto& c : cases) {
        try {
            cli::ParseArguments(c.words, kOptions);
            // Reached only when nothing was thrown, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << testing::PrintToString(c.words);
        } catch (const cli::EUsageError& e) {
            EXPECT_EQ(e.Message(), c.message);
            // Only an option the table lacks is one a tool may explain further.
            EXPECT_EQ(dynamic_cast<const cli::EUnknownOption*>(&e) != nullptr,
                      c.message.starts_with("unknown"))
                << c.message;
        }
    }
}

TEST(Arguments, AnOptionGivenTwiceIsAUsageErrorWhenItsValueIsAskedFor) {
    const std::vector<std::string> words = {"-o", "a", "lib", "--output", "b"};
    const cli::ParsedArguments parsed = cli::ParseArguments(words, kOptions);
    EXPECT_EQ(parsed.Positionals(), std::vector<std::string>{"lib"});
    // Parsing accepted both spellings of output; the error comes only when its one value is asked
    // for. An option that was not given has no value and does not throw.
    EXPECT_THROW(parsed.Value("output"), cli::EUsageError);
    EXPECT_FALSE(parsed.Value("decode").has_value());
    EXPECT_FALSE(parsed.Has("decode"));
}
