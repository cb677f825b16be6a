#include "platform/datetime/FormatDateTime.h"

#include <cstddef>

namespace {

// Folds ASCII letters only, whatever the locale, so the bytes of UTF-8 text are never changed.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    // The position must not lie beyond the end of the text, or this unsigned subtraction would
    // wrap. The word must be in lower case, because only the text is folded.
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[at + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// The length of the am/pm field at `at`, or 0 when there is none.
std::size_t AmPmLength(std::string_view pattern, std::size_t at) {
    for (const std::string_view field : {"am/pm", "ampm", "a/p"}) {
        if (StartsWithNoCase(pattern, at, field)) {
            return field.size();
        }
    }
    return 0;
}

bool HasAmPmField(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (IsQuote(pattern[i])) {
            const std::size_t close = pattern.find(pattern[i], i + 1);
            if (close == std::string_view::npos) {
                // An unclosed quote turns the rest of the pattern into plain text, just as
                // CopyQuoted treats it, so no field can follow.
                return false;
            }
            i = close;
        } else if (AmPmLength(pattern, i) != 0) {
            return true;
        }
    }
    return false;
}

std::string Digits(int value, std::size_t width) {
    std::string text = std::to_string(value);
    // The width is a minimum: 5 with width 2 becomes "05", while 1999 with width 2 would stay
    // whole.
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

class Formatter {
  public:
    Formatter(std::string_view pattern, const DateTimeParts& parts, const TFormatSettings& settings)
        : pattern_(pattern),
          parts_(parts),
          settings_(settings),
          twelveHour_(HasAmPmField(pattern)) {}

    std::string Run() {
        while (at_ < pattern_.size()) {
            // Each branch of Step moves at_ forward by at least one character, which is what ends
            // this loop.
            Step();
        }
        return out_;
    }

  private:
    void Step() {
        const char c = pattern_[at_];
        const char letter = Lower(c);
        // Quotes and am/pm fields are tried before the letter runs; otherwise the m in "am/pm"
        // would be written as a month.
        if (IsQuote(c)) {
            CopyQuoted();
        } else if (std::size_t length = AmPmLength(pattern_, at_); length != 0) {
            WriteAmPm(length);
            afterHour_ = false;
        } else if (std::string_view("dmyhns").find(letter) != std::string_view::npos) {
            std::size_t count = 0;
            while (at_ < pattern_.size() && Lower(pattern_[at_]) == letter) {
                ++count;
                ++at_;
            }
            WriteField(letter, count);
            // Separators and quoted text leave this flag alone, so the mm in "hh:mm" means
            // minutes. Another field clears it: in "hh:ss mm" the mm is the month.
            afterHour_ = letter == 'h';
        } else {
            out_ += c == '/' ? settings_.DateSeparator : c == ':' ? settings_.TimeSeparator : c;
            ++at_;
        }
    }

    void CopyQuoted() {
        const std::size_t close = pattern_.find(pattern_[at_], at_ + 1);
        const std::size_t end = close == std::string_view::npos ? pattern_.size() : close;
        // If the quote is the last character, at_ + 1 equals the pattern's size, which substr
        // allows, and nothing is added.
        out_.append(pattern_.substr(at_ + 1, end - at_ - 1));
        at_ = close == std::string_view::npos ? end : close + 1;
    }

    void WriteAmPm(std::size_t length) {
        const bool morning = parts_.Hour < 12;
        // Only "ampm" has four characters; the other two forms take their text from the pattern
        // itself.
        if (length == 4) {
            out_ += morning ? settings_.TimeAMString : settings_.TimePMString;
        } else {
            const std::size_t half = length / 2;  // "am/pm": 2, "a/p": 1
            // Copying from the pattern keeps its letter case: for "AM/PM" at 15:00 the two
            // characters from at_ + 3 give "PM".
            out_.append(pattern_.substr(morning ? at_ : at_ + half + 1, half));
        }
        at_ += length;
    }

    void WriteField(char letter, std::size_t count) {
        const std::size_t width = count >= 2 ? 2 : 1;
        switch (letter) {
            case 'd':
                WriteDay(count);
                break;
            case 'm':
                // Three or more letters ask for a month name, even straight after an hour.
                if (afterHour_ && count <= 2) {
                    out_ += Digits(parts_.Minute, width);
                } else {
                    WriteMonth(count);
                }
                break;
            case 'y':
                // For 2005, "yy" gives "05" and "yyy" gives "2005"; the year 5 becomes "0005" in
                // the long form.
                out_ += count <= 2 ? Digits(parts_.Year % 100, 2) : Digits(parts_.Year, 4);
                break;
            case 'h':
                out_ += Digits(Hour(), width);
                break;
            case 'n':
                out_ += Digits(parts_.Minute, width);
                break;
            default:
                out_ += Digits(parts_.Second, width);
                break;
        }
    }

    void WriteDay(std::size_t count) {
        const auto weekday = static_cast<std::size_t>(parts_.DayOfWeek - 1);
        WriteNumberOrName(parts_.Day, count, settings_.ShortDayNames[weekday],
                          settings_.LongDayNames[weekday]);
    }

    void WriteMonth(std::size_t count) {
        const auto month = static_cast<std::size_t>(parts_.Month - 1);
        WriteNumberOrName(parts_.Month, count, settings_.ShortMonthNames[month],
                          settings_.LongMonthNames[month]);
    }

    // A day's or a month's letters: one or two give the number (two with a leading zero),
    // three the short name, more the long name.
    void WriteNumberOrName(int number, std::size_t count, const std::string& shortName,
                           const std::string& longName) {
        if (count <= 2) {
            out_ += Digits(number, count);
        } else {
            out_ += count == 3 ? shortName : longName;
        }
    }

    int Hour() const {
        if (!twelveHour_) {
            return parts_.Hour;
        }
        // Hours 0 and 12 both leave 0 and are shown as 12; 13 becomes 1.
        const int hour = parts_.Hour % 12;
        return hour == 0 ? 12 : hour;
    }

    std::string_view pattern_;
    // The parts and settings are only referred to, so both must outlive the Formatter;
    // FormatDateTime runs it within a single statement.
    const DateTimeParts& parts_;
    const TFormatSettings& settings_;
    const bool twelveHour_;
    std::size_t at_ = 0;
    bool afterHour_ = false;
    std::string out_;
};

}  // namespace

std::string FormatDateTime(std::string_view pattern, const TDateTime& value,
                           const TFormatSettings& settings) {
    const DateTimeParts parts = DecodeDateTime(value);
    return Formatter(pattern, parts, settings).Run();
}

std::string FormatDateTime(std::string_view pattern, const TDateTime& value) {
    return FormatDateTime(pattern, value, FormatSettings());
}
