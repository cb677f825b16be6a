/*
 * Turns a design into a short text and back, and finds a finish from what a user typed. A code has
 * one part per surface, in layer order: either the as-pictured sign or a thumbnail name, padded
 * and percent-encoded. Reading splits at the separator first and decodes afterwards, then compares
 * names without regard to case or leading zeros. Text that cannot be resolved ends in an
 * ESceneError, which for an unknown finish lists the valid ones.
 */
#include "scene/DesignCode.h"

#include <algorithm>
#include <charconv>

#include "platform/core/AnsiUpperCase.h"
#include "scene/SceneErrors.h"

namespace scene {

namespace {

// Neither this sign nor the separator passes Unreserved, so within a name they become %5F and %2D
// and cannot be mistaken for the code's own.
constexpr char kAsPicturedCode = '_';
constexpr char kSeparator = '-';

// The digits a thumbnail name ends in ("" when none).
std::string_view TrailingNumber(std::string_view name) {
    const std::size_t last = name.find_last_not_of("0123456789");
    return last == std::string_view::npos ? name : name.substr(last + 1);
}

// The longest trailing number on the surface sets the width for all its codes: with "f4" and "f12"
// it is 2, and Padded makes "f04" of the first.
std::size_t NumberWidth(const SurfaceDescription& surface) {
    std::size_t width = 0;
    for (const FinishDescription& finish : surface.finishes) {
        width = std::max(width, TrailingNumber(finish.thumbnail.name).size());
    }
    return width;
}

std::string Padded(std::string_view name, std::size_t width) {
    const std::string_view number = TrailingNumber(name);
    if (number.empty() || number.size() >= width) {
        return std::string(name);
    }
    return std::string(name.substr(0, name.size() - number.size())) +
           std::string(width - number.size(), '0') + std::string(number);
}

bool Unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '+';
}

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        if (Unreserved(c)) {
            encoded += c;
        } else {
            // Through unsigned char, because a plain char may be negative and would then index
            // outside kHex.
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

// The code is used only for the error message; the text is the part being decoded.
std::string PercentDecoded(std::string_view text, std::string_view code) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        unsigned value = 0;
        const char* first = text.data() + i + 1;
        // Stops at the end of the text, so a '%' with fewer than two characters after it gives a
        // short range and is refused below. The check of end catches "%4G", where from_chars stops
        // after the 4.
        const char* last = text.data() + std::min(text.size(), i + 3);
        const auto [end, error] = std::from_chars(first, last, value, 16);
        if (last - first != 2 || error != std::errc{} || end != last) {
            throw ESceneError("design code '" + std::string(code) +
                              "': '%' must be followed by two hexadecimal digits");
        }
        decoded += static_cast<char>(value);
        i += 2;
    }
    return decoded;
}

// The name with the leading zeros of its trailing number dropped, in upper case: "F4" for
// "f04" and "f4" alike.
std::string Unpadded(std::string_view name) {
    const std::string_view number = TrailingNumber(name);
    // At least one digit is kept, so "f000" becomes "F0". With no number, size() - 1 wraps around
    // to a huge value, which is why the substr below starts at 0 in that case.
    const std::size_t zeros = std::min(number.find_first_not_of('0'), number.size() - 1);
    const std::string stem(name.substr(0, name.size() - number.size()));
    return AnsiUpperCase(stem + std::string(number.substr(number.empty() ? 0 : zeros)));
}

// The row whose thumbnail the (decoded) text names, -1 when none does.
int RowOfThumbnail(const SurfaceDescription& surface, std::string_view text) {
    // Both sides are reduced the same way, so padded codes and hand-typed names match alike. The
    // first matching row wins.
    const std::string wanted = Unpadded(text);
    for (std::size_t row = 0; row < surface.finishes.size(); ++row) {
        if (Unpadded(surface.finishes[row].thumbnail.name) == wanted) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::string ValidThumbnails(const SurfaceDescription& surface) {
    std::string list;
    for (std::size_t row = 0; row < surface.finishes.size(); ++row) {
        list += (row == 0 ? "" : ", ") + FinishCode(surface, static_cast<int>(row));
    }
    return list;
}

std::string ValidFinishes(const SurfaceDescription& surface) {
    std::string list;
    for (std::size_t row = 0; row < surface.finishes.size(); ++row) {
        const FinishDescription& finish = surface.finishes[row];
        // Rows are shown from 1, the way FindFinish reads them.
        list += (row == 0 ? "" : ", ") + std::to_string(row + 1) + " " + finish.thumbnail.name;
        if (!finish.name.empty()) {
            list += " \"" + finish.name + "\"";
        }
    }
    return list;
}

bool ParseRowNumber(std::string_view text, int& row) {
    // Keeps out signs, since from_chars would accept "-1" for an int. A number too large for an
    // int fails below instead.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string FinishCode(const SurfaceDescription& surface, int row) {
    const FinishDescription& finish = surface.finishes.at(static_cast<std::size_t>(row));
    return PercentEncoded(Padded(finish.thumbnail.name, NumberWidth(surface)));
}

std::string DesignCode(const SceneDescription& description, const Design& design) {
    std::string code;
    for (std::size_t s = 0; s < description.surfaces.size(); ++s) {
        if (s > 0) {
            code += kSeparator;
        }
        const std::optional<int> row = design.Choice(static_cast<int>(s));
        code += row ? FinishCode(description.surfaces[s], *row) : std::string(1, kAsPicturedCode);
    }
    return code;
}

Design ParseDesignCode(const SceneDescription& description, std::string_view code) {
    std::vector<std::string_view> parts;
    // Empty parts count: "a-" has two, and an empty code has one. A stray separator therefore
    // shows up as a wrong number of parts.
    for (std::size_t start = 0;;) {
        const std::size_t end = code.find(kSeparator, start);
        parts.push_back(code.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    const std::size_t surfaces = description.surfaces.size();
    if (parts.size() != surfaces) {
        std::string names;
        for (std::size_t s = 0; s < surfaces; ++s) {
            names += (s == 0 ? "" : ", ") + description.surfaces[s].tabName;
        }
        throw ESceneError("design code '" + std::string(code) + "' has " +
                          std::to_string(parts.size()) + " parts; the scene has " +
                          std::to_string(surfaces) + " surfaces (" + names + "), one part each");
    }
    Design design(static_cast<int>(surfaces));
    for (std::size_t s = 0; s < surfaces; ++s) {
        // Compared before decoding, so "%5F" is looked up as a thumbnail called "_" and does not
        // mean as pictured.
        if (parts[s] == std::string_view(&kAsPicturedCode, 1)) {
            continue;
        }
        const SurfaceDescription& surface = description.surfaces[s];
        const int row = RowOfThumbnail(surface, PercentDecoded(parts[s], code));
        if (row < 0) {
            throw ESceneError("design code '" + std::string(code) + "': " + surface.tabName +
                              " has no finish '" + std::string(parts[s]) + "'; its finishes are " +
                              ValidThumbnails(surface));
        }
        design.Choose(static_cast<int>(s), row);
    }
    return design;
}

int FindFinish(const SurfaceDescription& surface, std::string_view text) {
    const int count = static_cast<int>(surface.finishes.size());
    int row = 0;
    // Digits alone are a row number, from 1. One out of range, such as 0, goes straight to the
    // error and is not tried as a name.
    if (ParseRowNumber(text, row)) {
        if (row >= 1 && row <= count) {
            return row - 1;
        }
    } else if (!text.empty()) {
        std::string decoded;
        try {
            decoded = PercentDecoded(text, text);
        } catch (const ESceneError&) {
            // Typed text may hold a plain '%', as in "50% grey"; it is then searched for as it
            // stands.
            decoded = std::string(text);
        }
        if (const int found = RowOfThumbnail(surface, decoded); found >= 0) {
            return found;
        }
        const std::string wanted = AnsiUpperCase(text);
        for (int r = 0; r < count; ++r) {
            const std::string& name = surface.finishes[static_cast<std::size_t>(r)].name;
            if (!name.empty() && AnsiUpperCase(name) == wanted) {
                return r;
            }
        }
    }
    throw ESceneError("unknown " + surface.tabName + " finish '" + std::string(text) +
                      "'; the valid ones are " + ValidFinishes(surface));
}

}  // namespace scene
