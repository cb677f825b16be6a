/*
 * Builds the table that drives zrl: each row ties a command word to its help texts, its options
 * and the Run function that carries it out. The functions are only named here, not called. The
 * parsed options and operands reach them later as cli::ParsedArguments, where they are looked up
 * by the same strings that stand in the rows. The texts also promise exit codes, output lines and
 * refusals that are produced in the command files, so table and commands have to change together.
 */
#include "tools/zrl/CommandTable.h"

#include "tools/zrl/Command.h"

namespace zrl {

// The vector is built anew and returned by value on each call, so no state is shared between
// callers. An option's long name is the key its command asks for: RunCompact and RunRemove call
// Has("force"), and RunCreate compares with "dir". Renaming one only in the table would leave the
// command looking for a name that is no longer parsed. The operand text has a counterpart too:
// "LIB" goes with ExpectPositionals(arguments, 1) in RunList and RunCompact, "LIB NAME TYPE" with
// the 3 in RunRemove.
std::vector<cli::Subcommand> CommandTable() {
    // A row holds name, operands, summary, details, options and function, in that order, and {}
    // stands for no options. An option holds its long name, its short letter (0 when it has only
    // the long form), whether it takes a value, the name of that value and its help. Adjacent
    // string literals are joined with nothing between them, so a line of the details ends only
    // where \n is written: in salvage "the name, " and "the\n" form one line. The backslash in
    // \\xHH is doubled because a single one would start a hex escape in the literal.
    return {
        {
            "list",
            "LIB",
            "List the entries of LIB in directory order.",
            "One line per entry: index, name, type, offset and size, separated by one tab.\n"
            "Bytes below 0x20 and the byte 0x7F in names and types are shown as \\xHH.\n"
            "A damaged library (see 'zrl check') lists the entries that can be read, prints\n"
            "check's \"damaged\" line on standard error and exits with status 1.\n",
            {},
            RunList,
        },
        {
            "extract",
            "LIB NAME TYPE",
            "Write the bytes of resource NAME of type TYPE to FILE or to standard output.",
            "The resource is the first entry whose name and type equal NAME and TYPE, letter\n"
            "case aside. Without -o, or with -o -, the bytes go to standard output.\n",
            {{"output", 'o', true, "FILE", "write to FILE (created, or emptied if it exists)"}},
            RunExtract,
        },
        {
            "create",
            "LIB ENTRY...",
            "Make a new library LIB of the given files.",
            "An ENTRY is PATH, stored under the file name without its last extension as name and\n"
            "that extension as type (photos/oak.jpg: name oak, type jpg), or NAME:TYPE=PATH for\n"
            "any name and type (either may be empty; the name ends at the last ':' before the\n"
            "first '='). --dir DIR adds every regular file of DIR, sorted by name, where it\n"
            "stands among the entries; symbolic links, folders and special files in DIR are left\n"
            "out, and so is LIB itself. The file holds the header, then the resources' bytes in\n"
            "the order given, then the directory, last, so it can later be opened writable.\n\n"
            "An existing LIB is replaced, but only if it is a resource library or empty: any\n"
            "other file is left as it is and zrl fails. The new library is written under a\n"
            "temporary name beside LIB and renamed over it when complete, so a failure leaves\n"
            "LIB as it was.\n",
            {{"dir", 0, true, "DIR",
              "add every regular file of DIR (may be given more than once)"}},
            RunCreate,
        },
        {
            "remove",
            "LIB NAME TYPE",
            "Remove the entry NAME of type TYPE from the directory of LIB.",
            "The first entry whose name and type equal NAME and TYPE, letter case aside, leaves\n"
            "the directory. The shorter directory is written after the end of the file and\n"
            "pushed to the disk; only then does the header switch to it, so a stop at any\n"
            "moment leaves either the old library or the new one. The resource's bytes and the\n"
            "old directory stay in the file as unused space: 'zrl check' counts it and\n"
            "'zrl compact' removes it. A library left with an entry that runs past the end of\n"
            "the file is left as it is, and so is a damaged one (see 'zrl check'), or one whose\n"
            "end lies beyond what the header can point at (2 GiB); nothing is written then.\n"
            "With --force a damaged library is edited all the same: the directory written holds\n"
            "only the entries that can be read (not for a directory cut inside a name or type,\n"
            "which is never edited).\n",
            {{"force", 0, false, "", "remove from a damaged library all the same"}},
            RunRemove,
        },
        {
            "check",
            "LIB",
            "Read the directory and every resource of LIB and list the entries with problems.",
            "One line per entry with a problem: index, name, type and the problem, separated by\n"
            "one tab. Problems: \"no data\" (offset or size 0 or below), \"runs past the end of\n"
            "the file\", and with --decode \"cannot decode: \" and the decoder's error. Then,\n"
            "when the file holds bytes that neither the header, the directory nor an entry\n"
            "uses (old directories left by remove), the line \"unused\", a tab and their count\n"
            "with \" bytes\"; 'zrl compact' removes them. A damaged library (its header points\n"
            "at or past the end of the file, or the file ends inside its directory) gets,\n"
            "after the entries that could be read, the line \"damaged\", a tab and what is cut\n"
            "short, in place of the unused line; 'zrl salvage' recovers what it can. Exit\n"
            "status 1 when the library is damaged or any entry has a problem (unused bytes are\n"
            "none), 2 when the file is no library. With --decode every resource is also\n"
            "decoded as bitmap, JPEG and text resources are; other types have no decoding and\n"
            "are no problem.\n",
            {{"decode", 0, false, "", "also decode every resource"}},
            RunCheck,
        },
        {
            "compact",
            "LIB",
            "Rewrite LIB without the bytes that no entry and no directory uses.",
            "The new file holds the header, the bytes of the defined entries in the order they\n"
            "lie in LIB (bytes that entries share stay shared), then the directory, last. The\n"
            "entries, their order and their bytes are unchanged; only their offsets move.\n"
            "Entries without data keep their offset and size. 'zrl check' says how many bytes\n"
            "a compact would free. The new library is written under a temporary name beside\n"
            "LIB, pushed to the disk and renamed over LIB, so a stop at any moment leaves\n"
            "either the old library or the new one. A library with an entry that runs past the\n"
            "end of the file is left as it is, and so is a damaged one (see 'zrl check'). With\n"
            "--force a damaged library is compacted all the same, keeping only the entries that\n"
            "can be read: the rest are lost ('zrl salvage' recovers more).\n",
            {{"force", 0, false, "", "compact a damaged library all the same"}},
            RunCompact,
        },
        {
            "decode",
            "LIB NAME TYPE",
            "Decode resource NAME of type TYPE and write the result to FILE or standard output.",
            "The type decides the decoding, letter case aside: BMP (a Windows bitmap file) and\n"
            "JPG or JPEG give a picture, written as binary PPM (P6, 8 bits per channel); TXT\n"
            "and PAS give text lines, written each followed by LF. Other types have no\n"
            "decoding: exit status 1. Without -o, or with -o -, the result goes to standard\n"
            "output.\n",
            {{"output", 'o', true, "FILE", "write to FILE (created, or emptied if it exists)"}},
            RunDecode,
        },
        {
            "salvage",
            "LIB",
            "Recover what a damaged LIB still holds into a new library NEW.",
            "LIB is only read. Recovered are the entries of the directory the header points at,\n"
            "as far as the file holds it, and, when that directory is damaged (see 'zrl\n"
            "check'), those of the last whole directory found earlier in the file that it does\n"
            "not list already: 'zrl remove' leaves the directory it replaces behind the\n"
            "resources, and that one is found by reading every position of the file. An entry\n"
            "is recovered with its name, type and bytes when its bytes lie wholly in the file;\n"
            "an entry without data is recovered without data. NEW holds them in that order: the\n"
            "header's directory's entries first, then the earlier directory's.\n\n"
            "Not recovered: entries whose bytes run past the end of the file, entries whose\n"
            "offset or size is cut short, entries of the header's directory behind the cut that\n"
            "no earlier directory lists, and anything when no whole directory is left. The\n"
            "earlier directory may also bring back an entry that was removed since.\n"
            "An earlier directory is found only behind all the resources it lists, with names\n"
            "and types of at most 64 KiB; bytes of a resource that happen to read as a directory\n"
            "could be taken for one, so check what NEW holds.\n\n"
            "One line per entry on standard output: \"recovered\" or \"lost\", a tab, the name, "
            "the\n"
            "type and where it came from or why it is lost; \"unread\" and a count for entries a\n"
            "cut directory counts but does not hold. NEW must not exist; it is written under a\n"
            "temporary name and renamed when complete. Exit status 1, with nothing written, when\n"
            "no directory is left in a damaged LIB or none of its entries can be recovered.\n",
            {{"output", 'o', true, "NEW", "the new library to write (must not exist)"}},
            RunSalvage,
        },
    };
}

}  // namespace zrl
