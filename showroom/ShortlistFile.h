#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace showroom {

// A shortlist as a file: the design codes a customer kept, with the name of the library
// they are designs of, so that the list can be saved and opened again in the demo.
//
// The file is UTF-8 text, one item a line, lines ending in "\n" ("\r\n" is read too):
//
//     decorview shortlist 1
//     library TolvarKitchen.zrl
//     c14-t4-f04
//     c03-_-f01
//
// The first line names the format and its version; the second, "library " and the file name
// (without its folder) of the library the codes were made in; then one design code a line
// (scene/DesignCode.h), in the shortlist's order. Blank lines and spaces around a line are
// ignored. Whether a code names a design of the library open is for the reader to decide:
// the file keeps what it holds.

// The first line of every shortlist file.
inline constexpr std::string_view kShortlistSignature = "decorview shortlist 1";
// Larger files are refused before they are read: a shortlist holds a few dozen codes.
inline constexpr std::size_t kMaxShortlistBytes = 1 << 20;

struct ShortlistFile {
    std::string library;
    std::vector<std::string> codes;
};

// The file's text for list.
std::string ShortlistText(const ShortlistFile& list);

// The shortlist in text. EShowroom naming fileName (as the messages name the file) and
// what is wrong for text that is not a shortlist: another first line (another version of
// the format is named as such), no library line, a line break inside the library name, bytes
// that are not UTF-8, a code with a control character.
ShortlistFile ParseShortlist(std::string_view text, const std::string& fileName);

// Reads the shortlist in fileName. EShowroom naming the file when it cannot be read, is
// larger than kMaxShortlistBytes or is no shortlist (ParseShortlist).
ShortlistFile LoadShortlist(const std::string& fileName);

}  // namespace showroom
