/*
 * Checks SplitCommandLine against a table of command lines and the argument lists they must give.
 */
#include "platform/launch/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, SplitsByTheRulesOfTheOldConsolePrograms) {
    struct Case {
        std::string line;
        std::vector<std::string> arguments;
    };
    // Before a quote, backslashes halve: three give one backslash and a literal quote (a\"b), four
    // give two backslashes and a quote that opens a group (a\\b c). Inside a group a doubled quote
    // gives one literal quote and the group stays open, which is why a"b"" c d is a single
    // argument.
    const Case cases[] = {
        {"je.exe", {"je.exe"}},
        {" je.exe", {"je.exe"}},
        {" \t prog  a \t b  ", {"prog", "a", "b"}},
        {"", {}},
        {" \t ", {}},
        {R"(d:\jdk13\bin\javac.exe -verbose HelloWorldApp.java)",
         {R"(d:\jdk13\bin\javac.exe)", "-verbose", "HelloWorldApp.java"}},
        {"command.com /c dir", {"command.com", "/c", "dir"}},
        // The program: quotes group and vanish, backslashes never escape.
        {R"("C:\Program Files\x.exe" a)", {R"(C:\Program Files\x.exe)", "a"}},
        {R"("a b"c d)", {"a bc", "d"}},
        {R"(prog\" x)", {R"(prog\ x)"}},
        {R"("unterminated program)", {"unterminated program"}},
        {R"("" a)", {"", "a"}},
        // The arguments: quotes, and backslashes only before a quote.
        {R"(p "a b c" d e)", {"p", "a b c", "d", "e"}},
        {R"(p "ab\"c" "\\" d)", {"p", R"(ab"c)", R"(\)", "d"}},
        {R"(p a\\\b d"e f"g h)", {"p", R"(a\\\b)", "de fg", "h"}},
        {R"(p a\\\"b c d)", {"p", R"(a\"b)", "c", "d"}},
        {R"(p a\\\\"b c" d e)", {"p", R"(a\\b c)", "d", "e"}},
        {R"(p a"b"" c d)", {"p", R"(ab" c d)"}},
        {R"(p "" "")", {"p", "", ""}},
        {R"(p a\)", {"p", R"(a\)"}},
        {R"(p a\\)", {"p", R"(a\\)"}},
        {R"(p "open group)", {"p", "open group"}},
        {"p a\tb", {"p", "a", "b"}},
        {"p \xE9\xE5 x", {"p", "\xE9\xE5", "x"}},
    };
    // The command line is printed on a failure, as the cases have no names.
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
    }
}
