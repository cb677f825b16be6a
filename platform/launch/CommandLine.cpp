/*
 * Splits a command line in one pass from left to right. Each reader takes a position, appends to
 * the string it is given and returns the position behind its token; SplitCommandLine skips blanks
 * between them and uses ReadProgram once, then ReadArgument.
 */
#include "platform/launch/CommandLine.h"

#include <cstddef>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    return at;
}

// The program token: quotes only group, nothing escapes them.
std::size_t ReadProgram(std::string_view text, std::size_t at, std::string& program) {
    bool quoted = false;
    while (at < text.size() && (quoted || !IsBlank(text[at]))) {
        if (text[at] == '"') {
            quoted = !quoted;
        } else {
            program += text[at];
        }
        ++at;
    }
    return at;
}

std::size_t ReadArgument(std::string_view text, std::size_t at, std::string& argument) {
    bool quoted = false;
    while (at < text.size() && (quoted || !IsBlank(text[at]))) {
        std::size_t backslashes = 0;
        while (at < text.size() && text[at] == '\\') {
            ++backslashes;
            ++at;
        }
        // Backslashes not followed by a quote are kept as they are, and the character behind them
        // is taken unless it ends the argument.
        if (at == text.size() || text[at] != '"') {
            argument.append(backslashes, '\\');
            if (at < text.size() && (quoted || !IsBlank(text[at]))) {
                argument += text[at++];
            }
            continue;
        }
        argument.append(backslashes / 2, '\\');
        // Three backslashes and a quote give one backslash and a literal quote.
        if (backslashes % 2 == 1) {
            argument += '"';
            // The group stays open here: "a""b" reads as a"b.
            ++at;
        } else if (quoted && at + 1 < text.size() && text[at + 1] == '"') {
            argument += '"';
            at += 2;
        } else {
            quoted = !quoted;
            ++at;
        }
    }
    return at;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    std::size_t at = SkipBlanks(commandLine, 0);
    if (at == commandLine.size()) {
        return arguments;
    }
    arguments.emplace_back();
    at = ReadProgram(commandLine, at, arguments.back());
    for (at = SkipBlanks(commandLine, at); at < commandLine.size();
         at = SkipBlanks(commandLine, at)) {
        // Added before reading, so a lone "" still yields an empty argument.
        arguments.emplace_back();
        at = ReadArgument(commandLine, at, arguments.back());
    }
    return arguments;
}
