/*
 * Turns a command line's words into a list of arguments in the order given, checked against a
 * table of options. ParseArguments walks the words and hands those that look like options to
 * ParseOption, which finds the table entry and, when the value is the next word, moves the shared
 * index past it. Short spellings are stored under the long name, so Has and Value must be asked
 * with long names. Bad input ends the parse with an exception and no partial result.
 */
#include "tools/cli/Arguments.h"

#include <algorithm>

#include "tools/cli/CliErrors.h"

namespace cli {

const OptionSpec kHelpOption{"help", 'h', false, "", "show this help and exit"};
const OptionSpec kVersionOption{"version", 0, false, "", "show the version and exit"};

namespace {

// Matches the whole name, so abbreviations are not accepted. Help is tested first and needs no
// table entry; any other result points into the caller's table.
const OptionSpec* FindLong(std::span<const OptionSpec> options, const std::string& name) {
    if (name == kHelpOption.longName) {
        return &kHelpOption;
    }
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const OptionSpec& o) { return o.longName == name; });
    return it == options.end() ? nullptr : &*it;
}

const OptionSpec* FindShort(std::span<const OptionSpec> options, char name) {
    if (name == kHelpOption.shortName) {
        return &kHelpOption;
    }
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const OptionSpec& o) { return o.shortName == name; });
    return it == options.end() ? nullptr : &*it;
}

}  // namespace

std::vector<std::string> ParsedArguments::Positionals() const {
    std::vector<std::string> result;
    for (const Argument& a : items_) {
        if (a.option.empty()) {
            result.push_back(a.value);
        }
    }
    return result;
}

bool ParsedArguments::Has(const std::string& option) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Argument& a) { return a.option == option; });
}

// A flag that was given yields an empty string; nullopt means the option is absent. Even two equal
// values throw.
std::optional<std::string> ParsedArguments::Value(const std::string& option) const {
    std::optional<std::string> value;
    for (const Argument& a : items_) {
        if (a.option == option) {
            if (value) {
                throw EUsageError("option --" + option + " given more than once");
            }
            value = a.value;
        }
    }
    return value;
}

namespace {

// The option at words[i], with its value; moves i past a value given as the next word.
Argument ParseOption(std::span<const std::string> words, std::size_t& i,
                     std::span<const OptionSpec> options) {
    const std::string& word = words[i];
    const bool isLong = word[1] == '-';
    std::optional<std::string> inlineValue;
    std::string shown;  // the option as the user wrote it, without its value
    const OptionSpec* spec = nullptr;
    if (isLong) {
        // Only the first '=' splits: "--name=a=b" has the value "a=b", and "--name=" has an empty
        // value that still counts as given.
        const std::size_t equals = word.find('=');
        shown = word.substr(0, equals);
        if (equals != std::string::npos) {
            inlineValue = word.substr(equals + 1);
        }
        spec = FindLong(options, shown.substr(2));
    } else {
        shown = word.substr(0, 2);
        if (word.size() > 2) {
            inlineValue = word.substr(2);
        }
        spec = FindShort(options, word[1]);
    }
    // Flags cannot be bundled: with a flag -d, "-dx" is reported whole as unknown, whereas
    // "--flag=x" goes on to the error below.
    if (spec == nullptr || (!spec->takesValue && inlineValue && !isLong)) {
        throw EUnknownOption("unknown option " + (spec == nullptr ? shown : word));
    }
    if (!spec->takesValue) {
        if (inlineValue) {
            throw EUsageError("option " + shown + " takes no value");
        }
        return {spec->longName, ""};
    }
    if (inlineValue) {
        return {spec->longName, *inlineValue};
    }
    // The next word is taken whatever it looks like: "-o --" makes "--" the value and does not end
    // the options.
    if (i + 1 == words.size()) {
        throw EUsageError("option " + shown + " needs a value");
    }
    return {spec->longName, words[++i]};
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string> words,
                               std::span<const OptionSpec> options) {
    std::vector<Argument> items;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // The length test makes "" and "-" positional and guarantees ParseOption a second
        // character.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            items.push_back({"", word});
        } else if (word == "--") {
            optionsEnded = true;
        } else {
            items.push_back(ParseOption(words, i, options));
        }
    }
    return ParsedArguments(std::move(items));
}

}  // namespace cli
