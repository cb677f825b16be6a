// How zrl explains itself and how it answers a command line it cannot follow.

#include "ZrlProgramTest.h"

// Runs zrl with help requests and with command lines it has to reject, and compares the exit
// status and both output streams. Help that was asked for goes to stdout with status 0, while a
// usage error leaves stdout empty, explains itself on stderr and ends with status 2. Most cases
// need no library, since the command line alone decides the result. The last test writes a small
// one to show that a double dash turns words that look like options into plain names.
class ZrlUsage : public ZrlProgramTest {};

TEST_F(ZrlUsage, HelpNamesEveryCommandAndEachCommandExplainsItself) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
        const ProgramResult r = Run(arguments);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.substr(0, 11), "Usage: zrl ");
        for (const char* command :
             {"list", "extract", "create", "remove", "check", "compact", "decode"}) {
            // The two spaces in front and the one behind make this match a command's own line in
            // the list, not the same letters inside a longer word.
            EXPECT_NE(r.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        }
        EXPECT_EQ(r.err, "");
    }
    // Each synopsis includes its newline, so anything added to the end of that first line would
    // fail the comparison.
    const std::pair<std::string, std::string> synopses[] = {
        {"list", "Usage: zrl list LIB\n"},
        {"extract", "Usage: zrl extract LIB NAME TYPE [-o FILE]\n"},
        {"create", "Usage: zrl create LIB ENTRY... [--dir DIR]\n"},
        {"remove", "Usage: zrl remove LIB NAME TYPE\n"},
        {"check", "Usage: zrl check LIB [--decode]\n"},
        {"compact", "Usage: zrl compact LIB\n"},
        {"decode", "Usage: zrl decode LIB NAME TYPE [-o FILE]\n"},
    };
    for (const auto& [command, synopsis] : synopses) {
        // Help wins over the argument count: "extract x -h" has too few arguments but still prints
        // the help.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{command, "--help"},
              {command, "x", "-h"},
              {"help", command}}) {
            const ProgramResult r = Run(arguments);
            EXPECT_EQ(r.status, 0) << command;
            EXPECT_EQ(r.out.substr(0, synopsis.size()), synopsis);
            EXPECT_GT(r.out.size(), synopsis.size() + 20) << "more than the synopsis";
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST_F(ZrlUsage, ACommandLineItCannotFollowIsAUsageError) {
    // Command names are case-sensitive, unlike resource names and types, so "LIST" is unknown. A
    // repeated -o is reported under its long name, --output. "create --dir" also lacks a library,
    // yet the missing option value is what gets reported.
    const struct {
        std::vector<std::string> arguments;
        std::string err;  // the first line
    } cases[] = {
        {{"frobnicate"}, "zrl: unknown command 'frobnicate'"},
        {{"LIST", "lib.zrl"}, "zrl: unknown command 'LIST'"},
        {{"list"}, "zrl: too few arguments"},
        {{"list", "a.zrl", "b.zrl"}, "zrl: too many arguments"},
        {{"extract", "lib.zrl", "name"}, "zrl: too few arguments"},
        {{"extract", "lib.zrl", "name", "type", "-x"}, "zrl: unknown option -x"},
        {{"extract", "lib.zrl", "name", "type", "-o"}, "zrl: option -o needs a value"},
        {{"extract", "lib.zrl", "n", "t", "-o", "a", "-o", "b"},
         "zrl: option --output given more than once"},
        {{"remove", "lib.zrl", "name", "type", "more"}, "zrl: too many arguments"},
        {{"check", "--decode=yes", "lib.zrl"}, "zrl: option --decode takes no value"},
        {{"decode", "lib.zrl"}, "zrl: too few arguments"},
        {{"create", "--dir"}, "zrl: option --dir needs a value"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = Run(c.arguments);
        EXPECT_EQ(r.status, 2) << Describe(r);
        EXPECT_EQ(r.out, "");
        // Cuts the message at its first newline; the pointer to the help is looked for in the
        // whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
        EXPECT_NE(r.err.find("--help"), std::string::npos) << "points at the help";
    }
    // With no arguments the usage text appears as well, but on stderr and with status 2, because
    // nobody asked for help.
    const ProgramResult none = Run({});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err.substr(0, 11), "Usage: zrl ");
}

TEST_F(ZrlUsage, NamesThatLookLikeOptionsFollowADoubleDash) {
    using namespace libbytes;
    // The single byte "x" sits at 8 and the directory at 9. The entry's name is "-o" and its type
    // is "-".
    Write("lib.zrl", Header(9) + "x" + Int32(1) + Entry("-o", "-", 8, 1));
    // Without the double dash, "-o" would be read as the output option with "-" as its value,
    // leaving extract without a name and type.
    const ProgramResult r = Run({"extract", "lib.zrl", "--", "-o", "-"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(r.out, "x");
}
