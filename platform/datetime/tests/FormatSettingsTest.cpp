/*
 * Checks that locale data is turned correctly into TFormatSettings, using the C library's strftime
 * as the reference. Library formats are translated into patterns, written by FormatDateTime and
 * compared with what strftime writes for the same moment and locale. Tables cover the
 * translation's special cases and the choice of separators. The last test changes the environment,
 * the process's locale and its settings, and puts all three back.
 */
#include "platform/datetime/FormatSettings.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/datetime/FormatDateTime.h"

namespace {

// strftime in the named locale, as the C library writes it.
std::string LibraryFormat(const char* format, const std::tm& tm, const char* localeName) {
    // A locale object of its own leaves the process's locale untouched, so the comparison does not
    // depend on the order of the tests.
    locale_t locale = ::newlocale(LC_TIME_MASK, localeName, static_cast<locale_t>(nullptr));
    char text[256];
    // The count leaves out the final zero and is 0 when the text does not fit, in which case the
    // result is empty.
    const std::size_t n = ::strftime_l(text, sizeof text, format, &tm, locale);
    ::freelocale(locale);
    return std::string(text, n);
}

std::tm Tm(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    // struct tm counts years from 1900 and months from 0, so November 2001 is stored as 101 and
    // 10.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC; mktime would apply the machine's time zone and might shift
    // the hour.
    std::time_t t = ::timegm(&tm);
    ::gmtime_r(&t, &tm);  // fills in the day of the week
    return tm;
}

// Puts an environment variable back as it was.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            // The text is copied because a later setenv or unsetenv may invalidate the pointer
            // that getenv gave.
            saved_ = value;
        }
    }
    ~EnvironmentGuard() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // The pointer is kept, not the text, so the name must outlive the guard; string literals do.
    const char* name_;
    // Without a value the variable was not set at all, which is different from being set to an
    // empty text and is restored by unsetting it.
    std::optional<std::string> saved_;
};

}  // namespace

TEST(FormatSettings, TheCLocaleReadsAsTheCLibraryWritesIt) {
    const TFormatSettings s = ReadFormatSettings("C");
    EXPECT_EQ(s.ShortDayNames[0], "Sun");
    EXPECT_EQ(s.ShortDayNames[6], "Sat");
    EXPECT_EQ(s.LongDayNames[3], "Wednesday");
    EXPECT_EQ(s.ShortMonthNames[0], "Jan");
    EXPECT_EQ(s.LongMonthNames[11], "December");
    EXPECT_EQ(s.TimeAMString, "AM");
    EXPECT_EQ(s.TimePMString, "PM");
    EXPECT_EQ(s.DateSeparator, '/');
    EXPECT_EQ(s.TimeSeparator, ':');
    EXPECT_EQ(s.ShortDateFormat, "mm/dd/yy");
    // The C locale's combined format is %a %b %e %H:%M:%S %Y; without its time fields and the
    // blank after them this pattern remains.
    EXPECT_EQ(s.LongDateFormat, "ddd mmm d yyyy");
    EXPECT_EQ(s.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(s.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(ReadFormatSettings("no_SUCH.locale"), s) << "an unknown locale reads as C";
}

TEST(FormatSettings, PatternsWriteWhatTheLibraryWrites) {
    // Two-digit days, months and hours, so that the library's padding with blanks and ours
    // without cannot differ.
    const std::tm moments[] = {Tm(2001, 11, 23, 11, 7, 9), Tm(2001, 12, 24, 23, 59, 58)};
    const char* formats[] = {
        "%m/%d/%y",
        "%d.%m.%Y",
        "%Y-%m-%d",
        "%e/%m/%y",
        "%A, %d. %B %Y",
        "%a %b %e %H:%M:%S %Y",
        "%I:%M:%S %p",
        "%l:%M %P",
        "%Hh%M",
        "%T",
        "%D",
        "%r",
        "%R",
        "%F",
        "%-d.%-m.%Y %k",
        "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5",
        "%d'%m\"%Y",
        "%%%d%%",
        "%Ey %Od %_H",
    };
    for (const char* locale : {"C", "C.utf8", "POSIX"}) {
        for (const auto& tm : moments) {
            const TFormatSettings settings = ReadFormatSettings(locale);
            // Undoes the offsets of struct tm, as EncodeDateTime takes the year and month as they
            // are written.
            const TDateTime value = EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                                   tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
            for (const char* format : formats) {
                EXPECT_EQ(FormatDateTime(PatternFromStrftime(format), value, settings),
                          LibraryFormat(format, tm, locale))
                    << locale << " " << format << " -> " << PatternFromStrftime(format);
            }
            // %x and %X are the locale's own date and time, so these two checks cover the formats
            // read from the locale rather than those listed above.
            EXPECT_EQ(FormatDateTime(settings.ShortDateFormat, value, settings),
                      LibraryFormat("%x", tm, locale));
            EXPECT_EQ(FormatDateTime(settings.LongTimeFormat, value, settings),
                      LibraryFormat("%X", tm, locale));
        }
    }
}

TEST(FormatSettings, PartsOfLocaleFormatsAndTheirSeparators) {
    struct Case {
        std::string format;
        PatternPart part;
        std::string pattern;
    };
    const Case cases[] = {
        {"%m/%d/%y", PatternPart::Whole, "mm/dd/yy"},
        {"%I:%M:%S %p", PatternPart::Whole, "hh:nn:ss ampm"},
        {"%Hh%M", PatternPart::Whole, "hh\"h\"nn"},
        {"%d'%m\"%Y", PatternPart::Whole, "dd\"'\"mm'\"'yyyy"},
        {"%Z %j %%", PatternPart::Whole, "%"},
        {"%a %b %e %H:%M:%S %Y", PatternPart::DateOnly, "ddd mmm d yyyy"},
        {"%a %d %b %Y %T %Z", PatternPart::DateOnly, "ddd dd mmm yyyy"},
        {"%a %d %b %Y %r %Z", PatternPart::DateOnly, "ddd dd mmm yyyy"},
        {"%H:%M:%S", PatternPart::NoSeconds, "hh:nn"},
        {"%I:%M:%S %p", PatternPart::NoSeconds, "hh:nn ampm"},
        {"%T", PatternPart::NoSeconds, "hh:nn"},
        {"%H.%M", PatternPart::NoSeconds, "hh.nn"},
        {"%H:%M:", PatternPart::Whole, "hh:nn:"},
        {"%", PatternPart::Whole, "%"},
        {"%-", PatternPart::Whole, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternFromStrftime(c.format, c.part), c.pattern) << c.format;
    }

    struct SeparatorCase {
        std::string format;
        char separator;
    };
    // Blanks and the bytes of non-ASCII characters do not count as punctuation, so the last two
    // formats give the fallback. %F and %T show their separators once expanded.
    const SeparatorCase separators[] = {
        {"%m/%d/%y", '/'}, {"%d.%m.%Y", '.'},
        {"%Y-%m-%d", '-'}, {"%F", '-'},
        {"%T", ':'},       {"%H.%M", '.'},
        {"%d %B %Y", '#'}, {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", '#'},
    };
    for (const auto& c : separators) {
        EXPECT_EQ(SeparatorOfStrftime(c.format, '#'), c.separator) << c.format;
    }
}

TEST(FormatSettings, GetFormatSettingsSetsTheUsersTimeLocaleAndReadsEverythingAnew) {
    // LC_ALL outranks LC_TIME when the locale is chosen from the environment, so it has to be
    // unset below, and both variables need a guard.
    EnvironmentGuard all("LC_ALL");
    EnvironmentGuard time("LC_TIME");
    // With nullptr setlocale just reports the current name. It is copied because later calls may
    // overwrite the returned text.
    const std::string savedLocale = std::setlocale(LC_TIME, nullptr);
    const TFormatSettings savedSettings = FormatSettings();
    ::unsetenv("LC_ALL");
    ::setenv("LC_TIME", "C.utf8", 1);
    std::setlocale(LC_TIME, "C");
    // Planted values that no reading of C.utf8 would give; they must be gone after
    // GetFormatSettings.
    FormatSettings().DateSeparator = '#';
    FormatSettings().LongMonthNames[0] = "x";

    GetFormatSettings();
    const std::string locale = std::setlocale(LC_TIME, nullptr);
    const TFormatSettings read = FormatSettings();

    // Locale and settings are restored before anything is compared; the expectations work on the
    // copies taken above.
    std::setlocale(LC_TIME, savedLocale.c_str());
    FormatSettings() = savedSettings;
    EXPECT_EQ(locale, "C.utf8");
    EXPECT_EQ(read, ReadFormatSettings("C.utf8"));
    EXPECT_EQ(read.LongMonthNames[0], "January");
}
