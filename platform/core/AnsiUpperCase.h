#pragma once

#include <string>
#include <string_view>

// Upper-casing of single-byte text for lookups that ignore letter case. It follows the
// Windows-1252 code page whatever the user's locale, so a lookup finds the same entry on
// every machine: a-z become A-Z, the accented small letters their capitals (0xE0 -> 0xC0,
// 0x9A -> 0x8A, 0xFF -> 0x9F); every other byte stays.
char AnsiUpperChar(char c);
std::string AnsiUpperCase(std::string_view text);
