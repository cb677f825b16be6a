/*
 * Checks how a pattern, a moment and a set of format settings become text. The tables pair a
 * pattern with its expected text and run against fixed settings, so the locale of the machine has
 * no influence. The last test instead changes the process's settings for a moment, to show that
 * they are used when no settings are passed.
 */
#include "platform/datetime/FormatDateTime.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"

namespace {

// The separators and the AM/PM texts differ from the characters that stand for them in a pattern,
// so a result shows whether a character was replaced from the settings or merely copied. The four
// date and time patterns stay empty, as these tests pass their own.
TFormatSettings Recognisable() {
    TFormatSettings s;
    s.DateSeparator = '.';
    s.TimeSeparator = '|';
    s.TimeAMString = "vorm";
    s.TimePMString = "nachm";
    s.ShortDayNames = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    return s;
}

struct Case {
    std::string pattern;
    std::string expected;
};

// Formats one moment with each pattern in turn; the pattern is printed on failure, since all cases
// share the same line.
void ExpectAll(const TDateTime& value, std::initializer_list<Case> cases) {
    const TFormatSettings settings = Recognisable();
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.pattern, value, settings), c.expected) << c.pattern;
    }
}

}  // namespace

// A slash or colon gives way to the separator of the settings, so d/m/yy becomes 5.3.01, while a
// hyphen is copied. Field letters work in either case, three y's already give the full year, and
// letters that are no field, such as c, z and t, come out unchanged.
TEST(FormatDateTime, WritesEveryFieldOfTheNotation) {
    // Monday, 5 March 2001, 14:07:09
    ExpectAll(EncodeDateTime(2001, 3, 5, 14, 7, 9, 0), {
                                                           {"dd-MM-yyyy", "05-03-2001"},
                                                           {"hh:mm:ss", "14|07|09"},
                                                           {"d/m/yy", "5.3.01"},
                                                           {"ddd dddd DDDDD", "Mo Monday Monday"},
                                                           {"mmm mmmm MMMMM", "Mar March March"},
                                                           {"h:n:s H:N:S", "14|7|9 14|7|9"},
                                                           {"y yy yyy yyyy", "01 01 2001 2001"},
                                                           {"", ""},
                                                           {"c z t - , x", "c z t - , x"},
                                                       });
}

// One or two m's mean minutes when the last field before them is an hour; blanks, separators and
// quoted text between do not matter. Another field in between ends this: hh nn mm gives 14 07 03,
// with the month last. Three or more m's are the month's name even right after an hour.
TEST(FormatDateTime, MonthFieldsDirectlyAfterAnHourAreMinutes) {
    ExpectAll(EncodeDateTime(2001, 3, 5, 14, 7, 9, 0), {
                                                           {"hh mm", "14 07"},
                                                           {"h:m", "14|7"},
                                                           {"hh 'x' mm", "14 x 07"},
                                                           {"mm hh", "03 14"},
                                                           {"hh nn mm", "14 07 03"},
                                                           {"hh ss mm", "14 09 03"},
                                                           {"hhmmmm", "14March"},
                                                           {"hh mmm", "14 Mar"},
                                                           {"hh dd mm", "14 05 03"},
                                                       });
}

TEST(FormatDateTime, AnAmPmFieldPutsHoursOnTheTwelveHourClock) {
    struct HourCase {
        int hour;
        std::string pattern;
        std::string expected;
    };
    // The marker acts on the whole pattern, also on an hour written before it, so the formatter
    // must know of it before it writes the first field. Hours 0 and 12 both become 12. The am/pm
    // and a/p forms copy their letters as the pattern spells them, whereas ampm takes the text of
    // the settings. Quoted, the marker is plain text and the hour stays 14.
    const HourCase cases[] = {
        {14, "h:mm am/pm", "2|07 pm"},
        {14, "hh:mm AM/PM", "02|07 PM"},
        {14, "h Am/pM", "2 pM"},
        {9, "h Am/pM", "9 Am"},
        {14, "h a/p", "2 p"},
        {9, "h A/P", "9 A"},
        {14, "h ampm", "2 nachm"},
        {9, "h AMPM", "9 vorm"},
        {0, "h am/pm", "12 am"},
        {12, "h am/pm", "12 pm"},
        {0, "hh", "00"},
        {23, "h", "23"},
        {14, "h 'am/pm'", "14 am/pm"},
        {14, "h 'open am/pm", "14 open am/pm"},
        {14, "h a", "14 a"},
        {14, "am/pm h", "pm 2"},
        {14, "hh am/pm mm", "02 pm 03"},  // the month: mm is not directly after the hour
    };
    const TFormatSettings settings = Recognisable();
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.pattern, EncodeDateTime(2001, 3, 5, c.hour, 7, 9, 0), settings),
                  c.expected)
            << c.hour << " " << c.pattern;
    }
}

// Either kind of quote encloses text and may hold the other kind; a quote left open runs to the
// end of the pattern, and an empty pair writes nothing.
TEST(FormatDateTime, CopiesQuotedTextAndPadsNumbers) {
    // Tuesday, 2 January 2007, 03:04:05
    ExpectAll(EncodeDateTime(2007, 1, 2, 3, 4, 5, 0),
              {
                  {"d/m/yy h:n:s", "2.1.07 3|4|5"},
                  {"dd/mm/yyyy hh:nn:ss", "02.01.2007 03|04|05"},
                  {"'dd' \"mm\" d", "dd mm 2"},
                  {"\"it's\" d", "it's 2"},
                  {"'say \"hi\"' d", "say \"hi\" 2"},
                  {"'unterminated dd", "unterminated dd"},
                  {"''d", "2"},
                  {"ddd, d mmm", "Tu, 2 Jan"},
              });
    // Short years are filled with zeros to the width of the field, so year 5 gives 0005 and 05.
    ExpectAll(EncodeDate(5, 6, 7), {{"yyyy yy", "0005 05"}});
    ExpectAll(EncodeDate(9999, 12, 31), {{"yyyy yy dddd", "9999 99 Friday"}});
}

TEST(FormatDateTime, UsesTheProcessSettingsByDefaultAndRefusesMomentsOutOfRange) {
    // A copy, because FormatSettings returns a reference to the one object that the next line
    // overwrites. It is put back before the result is compared.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = Recognisable();
    const std::string text =
        FormatDateTime("dddd d/m hh:nn", EncodeDateTime(2001, 3, 5, 14, 7, 0, 0));
    FormatSettings() = saved;
    EXPECT_EQ(text, "Monday 5.3 14|07");

    using namespace std::chrono;
    // EncodeDate would refuse year 0, so the moment is built from chrono to reach the formatter's
    // own refusal.
    const TDateTime tooEarly(sys_days(year{0} / 6 / 1));
    EXPECT_THROW(FormatDateTime("d", tooEarly, Recognisable()), EConvertError);
}
