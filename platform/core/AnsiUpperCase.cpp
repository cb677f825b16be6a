/*
 * Upper-cases bytes through a 256-entry table computed at compile time; the string version applies
 * the same lookup to each byte of a copy, so the length never changes.
 */
#include "platform/core/AnsiUpperCase.h"

#include <array>

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> table{};
    // Starting from the identity lets bytes without a capital map to themselves.
    for (int c = 0; c < 256; ++c) {
        table[c] = static_cast<unsigned char>(c);
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        table[c] = static_cast<unsigned char>(c - 0x20);
    }
    table[0x9A] = 0x8A;  // s caron
    table[0x9C] = 0x8C;  // oe
    table[0x9E] = 0x8E;  // z caron
    table[0xFF] = 0x9F;  // y diaeresis
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) {  // the division sign has no capital
            table[c] = static_cast<unsigned char>(c - 0x20);
        }
    }
    return table;
}

constexpr auto kUpper = MakeUpperTable();

}  // namespace

char AnsiUpperChar(char c) {
    // The unsigned cast comes first: where char is signed, 0xE4 would otherwise become a negative
    // index.
    return static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
}

std::string AnsiUpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = AnsiUpperChar(c);
    }
    return result;
}
