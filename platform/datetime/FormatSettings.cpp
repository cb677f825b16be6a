/*
 * Reads a locale's day and month names, separators and date and time formats from the C library,
 * and keeps one set for the process. ReadFormatSettings opens a locale object of its own, and
 * ReadFrom queries that object. A strftime format is cut into pieces by Tokenize, thinned out by
 * DropPieces and written in the notation of FormatDateTime by FieldText and LiteralText. The
 * process's set starts with the "C" locale until GetFormatSettings fills it from the environment.
 */
#include "platform/datetime/FormatSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <clocale>
#include <vector>

namespace {

// One piece of a strftime format: a conversion (its letter) or literal text.
struct Piece {
    char conversion = 0;  // 0 for literal text
    // Cleared by the flags - and _, so that "%-d" becomes "d" where "%d" becomes "dd".
    bool padded = true;
    std::string text;
};

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiPunctuation(char c) {
    return c > ' ' && c < 0x7F && !IsAsciiLetter(c) && !(c >= '0' && c <= '9');
}

// The compound conversions, written out as POSIX defines them.
std::string_view Expansion(char conversion) {
    switch (conversion) {
        case 'D':
            return "%m/%d/%y";
        case 'F':
            return "%Y-%m-%d";
        case 'R':
            return "%H:%M";
        case 'T':
            return "%H:%M:%S";
        case 'r':
            return "%I:%M:%S %p";
        default:
            return {};
    }
}

void AddLiteral(std::vector<Piece>& pieces, char c) {
    // Neighbouring literal characters share one piece, so that DropPieces can remove a separator
    // such as ", " as a whole.
    if (pieces.empty() || pieces.back().conversion != 0) {
        pieces.push_back({});
    }
    pieces.back().text += c;
}

void Tokenize(std::string_view format, std::vector<Piece>& pieces, int depth) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A percent sign at the very end starts no conversion and is kept as text.
        if (format[i] != '%' || i + 1 == format.size()) {
            AddLiteral(pieces, format[i]);
            continue;
        }
        bool padded = true;
        ++i;
        while (i < format.size() &&
               std::string_view("-_0^#").find(format[i]) != std::string_view::npos) {
            padded = padded && format[i] != '-' && format[i] != '_';
            ++i;
        }
        // Field widths and the modifiers E and O have no counterpart in our notation, so "%Ey" is
        // read like "%y".
        while (i < format.size() &&
               ((format[i] >= '0' && format[i] <= '9') || format[i] == 'E' || format[i] == 'O')) {
            ++i;
        }
        // The format ended inside a conversion, as in "%-", which leaves nothing to add.
        if (i == format.size()) {
            break;
        }
        const char conversion = format[i];
        if (conversion == '%' || conversion == 'n' || conversion == 't') {
            AddLiteral(pieces, conversion == '%' ? '%' : conversion == 'n' ? '\n' : '\t');
        } else if (!Expansion(conversion).empty()) {
            // The expansions hold only simple conversions, so one level is enough, and the depth
            // puts a bound on the recursion.
            if (depth == 0) {
                Tokenize(Expansion(conversion), pieces, depth + 1);
            }
        } else {
            // Conversions without a field of ours are kept as pieces too, so DropPieces can still
            // remove the time zone ones together with the separator behind them.
            pieces.push_back({conversion, padded, {}});
        }
    }
}

bool IsTimeConversion(char c) {
    return std::string_view("HIklMSpPZz").find(c) != std::string_view::npos;
}

// Our notation for one conversion; empty for those we have no field for.
std::string FieldText(const Piece& piece) {
    const bool p = piece.padded;
    switch (piece.conversion) {
        case 'd':
            return p ? "dd" : "d";
        case 'e':
            return "d";
        case 'm':
            return p ? "mm" : "m";
        case 'y':
        case 'g':
            return "yy";
        case 'Y':
        case 'G':
            return "yyyy";
        case 'b':
        case 'h':
            return "mmm";
        case 'B':
            return "mmmm";
        case 'a':
            return "ddd";
        case 'A':
            return "dddd";
        case 'H':
        case 'I':
            return p ? "hh" : "h";
        case 'k':
        case 'l':
            return "h";
        case 'M':
            return p ? "nn" : "n";
        case 'S':
            return p ? "ss" : "s";
        case 'p':
            return "ampm";
        case 'P':
            return "am/pm";
        default:
            return {};
    }
}

// Literal text, with letters and quotes quoted so that none is read as a field.
std::string LiteralText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Spanish "%d de %B" has to become dd "de" mmmm; unquoted, the d would be read as a day.
        // Bytes above 0x7F need no quotes, as no field uses them.
        if (IsAsciiLetter(text[i])) {
            std::size_t end = i;
            while (end < text.size() && IsAsciiLetter(text[end])) {
                ++end;
            }
            out += '"';
            out += text.substr(i, end - i);
            out += '"';
            i = end;
        } else if (text[i] == '"') {
            // A quote has no escape inside its own kind, so each kind is wrapped in the other.
            out += "'\"'";
            ++i;
        } else if (text[i] == '\'') {
            out += "\"'\"";
            ++i;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void DropPieces(std::vector<Piece>& pieces, PatternPart part) {
    std::vector<Piece> kept;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (part == PatternPart::DateOnly && piece.conversion != 0 &&
            IsTimeConversion(piece.conversion)) {
            // The literal after a time field goes with it. "%a %b %e %H:%M:%S %Y" loses the two
            // colons and the blank after the seconds, and becomes "ddd mmm d yyyy".
            if (i + 1 < pieces.size() && pieces[i + 1].conversion == 0) {
                ++i;
            }
            continue;
        }
        if (part == PatternPart::NoSeconds && piece.conversion == 'S') {
            // For seconds it is the literal before them that goes, because an am/pm field may
            // follow: "%I:%M:%S %p" becomes "hh:nn ampm".
            if (!kept.empty() && kept.back().conversion == 0) {
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(piece);
    }
    pieces = std::move(kept);
}

std::string Trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    // Removing a time at the end of a format leaves the blank that stood before it: "%d %b %Y %T"
    // would otherwise end in a space.
    while (!text.empty() && blank(text.back())) {
        text.pop_back();
    }
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    return std::string(first, text.end());
}

TFormatSettings ReadFrom(locale_t locale) {
    // Copies the text at once, since the C library may overwrite its buffer on a later call and
    // the pointer does not outlive the locale.
    const auto info = [locale](nl_item item) { return std::string(::nl_langinfo_l(item, locale)); };
    TFormatSettings s;
    for (int i = 0; i < 7; ++i) {
        // Relies on the item constants being consecutive. ABDAY_1 is Sunday, which matches the
        // DayOfWeek - 1 that FormatDateTime uses as index.
        s.ShortDayNames[static_cast<std::size_t>(i)] = info(ABDAY_1 + i);
        s.LongDayNames[static_cast<std::size_t>(i)] = info(DAY_1 + i);
    }
    for (int i = 0; i < 12; ++i) {
        s.ShortMonthNames[static_cast<std::size_t>(i)] = info(ABMON_1 + i);
        s.LongMonthNames[static_cast<std::size_t>(i)] = info(MON_1 + i);
    }
    s.TimeAMString = info(AM_STR);
    s.TimePMString = info(PM_STR);
    const std::string date = info(D_FMT);
    const std::string time = info(T_FMT);
    s.DateSeparator = SeparatorOfStrftime(date, '/');
    s.TimeSeparator = SeparatorOfStrftime(time, ':');
    s.ShortDateFormat = PatternFromStrftime(date);
    // The long date is the combined date and time format with its time fields taken out.
    s.LongDateFormat = PatternFromStrftime(info(D_T_FMT), PatternPart::DateOnly);
    s.LongTimeFormat = PatternFromStrftime(time);
    s.ShortTimeFormat = PatternFromStrftime(time, PatternPart::NoSeconds);
    return s;
}

}  // namespace

TFormatSettings& FormatSettings() {
    // Built on the first call. Every caller gets the same object, so a later GetFormatSettings
    // shows through references taken earlier.
    static TFormatSettings settings = ReadFormatSettings("C");
    return settings;
}

void GetFormatSettings() {
    // Sets the process's own LC_TIME, for C functions such as strftime; the settings read next
    // come from a separate locale object and do not depend on it.
    std::setlocale(LC_TIME, "");
    FormatSettings() = ReadFormatSettings("");
}

TFormatSettings ReadFormatSettings(const char* localeName) {
    locale_t locale = ::newlocale(LC_TIME_MASK, localeName, static_cast<locale_t>(nullptr));
    // newlocale returns null for a locale that is not installed or not known; "C" always exists,
    // so the caller still gets usable settings.
    if (locale == static_cast<locale_t>(nullptr)) {
        locale = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
    // The settings own copies of their texts, so the locale can be freed before they are returned.
    TFormatSettings settings = ReadFrom(locale);
    ::freelocale(locale);
    return settings;
}

std::string PatternFromStrftime(std::string_view format, PatternPart part) {
    std::vector<Piece> pieces;
    Tokenize(format, pieces, 0);
    // Must come before the pieces are turned into text, because it works on conversions and their
    // neighbouring literals.
    DropPieces(pieces, part);
    std::string pattern;
    for (const auto& piece : pieces) {
        pattern += piece.conversion != 0 ? FieldText(piece) : LiteralText(piece.text);
    }
    return Trimmed(std::move(pattern));
}

char SeparatorOfStrftime(std::string_view format, char fallback) {
    std::vector<Piece> pieces;
    Tokenize(format, pieces, 0);
    for (const auto& piece : pieces) {
        if (piece.conversion != 0) {
            continue;
        }
        for (const char c : piece.text) {
            // Blanks, letters and non-ASCII bytes are passed over: "%d. %m. %Y" gives a dot, while
            // a format with only blanks between its fields gives the fallback. Compound
            // conversions are already expanded, so "%T" gives a colon.
            if (IsAsciiPunctuation(c)) {
                return c;
            }
        }
    }
    return fallback;
}
