#pragma once

#include <array>
#include <string>
#include <string_view>

// How dates and times are written, for the whole process. The patterns use the notation
// of FormatDateTime. Names are 8-bit texts kept byte for byte, in whatever character set
// the locale they came from uses.
struct TFormatSettings {
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat;
    std::string LongDateFormat;
    std::string ShortTimeFormat;
    std::string LongTimeFormat;
    std::string TimeAMString;
    std::string TimePMString;
    std::array<std::string, 7> ShortDayNames;     // [0] Sunday .. [6] Saturday
    std::array<std::string, 7> LongDayNames;      // [0] Sunday .. [6] Saturday
    std::array<std::string, 12> ShortMonthNames;  // [0] January .. [11] December
    std::array<std::string, 12> LongMonthNames;   // [0] January .. [11] December

    bool operator==(const TFormatSettings&) const = default;
};

// The process's settings. They hold the C locale's values until GetFormatSettings reads
// the user's; the windowed programs do that as they start and again whenever the system
// reports a change of its locale. One thread: nothing here is locked.
TFormatSettings& FormatSettings();

// Sets the process's time locale (LC_TIME) to the user's default and reads every setting
// anew from it, replacing whatever was written before.
void GetFormatSettings();

// The settings of the named time locale ("" the user's default from the environment); a
// locale the system does not have gives the C locale's settings.
TFormatSettings ReadFormatSettings(const char* localeName);

// What a strftime format of a locale becomes in our notation.
enum class PatternPart {
    Whole,      // every field
    DateOnly,   // the time fields left out, with the text that follows each
    NoSeconds,  // the seconds left out, with the text before them
};
std::string PatternFromStrftime(std::string_view format, PatternPart part = PatternPart::Whole);

// The first punctuation character that a strftime format writes between its fields, or
// fallback when it writes none.
char SeparatorOfStrftime(std::string_view format, char fallback);
