/*
 * Checks the process-wide format settings as the system supplies them, as CommonStartup leaves
 * them, and after a locale change. The suite set-up keeps the first two states as snapshots,
 * system_ and common_. Tests compare the snapshots, or copy one into FormatSettings() before they
 * format a date, repeat the start-up or send an event. TearDown puts the system's values back, so
 * no test depends on what another left.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "ExpectedNames.h"
#include "cmdprobe/BuildReport.h"
#include "cmdprobe/Common.h"
#include "platform/datetime/FormatDateTime.h"
#include "platform/datetime/FormatSettings.h"
#include "platform/ui/Application.h"

using namespace cmdprobe_test;

// The start-up runs once per process, so the suite runs it once and keeps what was there
// before and after.
class CommonStartupTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The order matters: system_ must be copied before CommonStartup writes. Taken later, both
        // snapshots would be equal and the comparisons would prove nothing.
        GetFormatSettings();
        system_ = FormatSettings();
        CommonStartup();
        common_ = FormatSettings();
    }
    void TearDown() override { FormatSettings() = system_; }

    static TFormatSettings system_;
    static TFormatSettings common_;
};

TFormatSettings CommonStartupTest::system_;
TFormatSettings CommonStartupTest::common_;

TEST_F(CommonStartupTest, WritesItsSixSettings) {
    EXPECT_EQ(common_.DateSeparator, '-');
    EXPECT_EQ(common_.ShortDateFormat, "dd-MM-yyyy");
    EXPECT_EQ(common_.TimeSeparator, ':');
    EXPECT_EQ(common_.LongTimeFormat, "hh:mm:ss");
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Hex(common_.ShortDayNames[i]), kShortDayNamesHex[i]) << i;
    }
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(Hex(common_.LongMonthNames[i]), kLongMonthNamesHex[i]) << i;
    }
}

TEST_F(CommonStartupTest, DatesAndTimesThenReadAsTheProgramWants) {
    FormatSettings() = common_;
    const TDateTime day = EncodeDate(2001, 3, 5);
    const TDateTime time = EncodeTime(14, 7, 9, 0);
    EXPECT_EQ(FormatDateTime(FormatSettings().ShortDateFormat, day), "05-03-2001");
    EXPECT_EQ(FormatDateTime(FormatSettings().LongTimeFormat, time), "14:07:09");
    // Monday 5 March, with the program's short day name and long month name.
    EXPECT_EQ(FormatDateTime("ddd mmmm", day), "\xED\xF0\xF8 \xEB\xE0\xF0\xF2\xE8");
}

TEST_F(CommonStartupTest, LeavesEveryOtherSettingAsTheSystemHasIt) {
    // Starts from the system's values and takes over the six written fields, so a change to a
    // further compared field makes the two differ.
    TFormatSettings expected = system_;
    expected.DateSeparator = common_.DateSeparator;
    expected.ShortDateFormat = common_.ShortDateFormat;
    expected.TimeSeparator = common_.TimeSeparator;
    expected.LongTimeFormat = common_.LongTimeFormat;
    expected.ShortDayNames = common_.ShortDayNames;
    expected.LongMonthNames = common_.LongMonthNames;
    EXPECT_EQ(common_, expected);
    FormatSettings() = common_;
    const TDateTime day = EncodeDate(2001, 3, 5);
    // These formats use the two name lists the start-up leaves alone. Sunday has index 0, so
    // Monday is 1; January is 0, so March is 2.
    EXPECT_EQ(FormatDateTime("dddd mmm", day),
              system_.LongDayNames[1] + " " + system_.ShortMonthNames[2]);
}

TEST_F(CommonStartupTest, RunsOnlyOnce) {
    // The suite set-up has already run the start-up, so a repeated write would show against the
    // system's values.
    FormatSettings() = system_;
    CommonStartup();
    CommonStartup();
    EXPECT_EQ(FormatSettings(), system_);
}

TEST_F(CommonStartupTest, ALocaleChangeOfTheSystemReadsTheSystemsSettingsBack) {
    FormatSettings() = common_;
    int hooked = 0;
    TApplication::Instance()->OnSettingsChange = [&] { ++hooked; };
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(TApplication::Instance(), &change);
    EXPECT_EQ(FormatSettings(), system_);
    EXPECT_EQ(hooked, 1);

    FormatSettings() = common_;
    // With the flag off the settings stay, but the hook still runs, taking hooked from 1 to 2.
    // Flag and hook belong to the shared application object, and the hook refers to a local, so
    // both are reset before the test ends.
    TApplication::Instance()->UpdateFormatSettings = false;
    QCoreApplication::sendEvent(TApplication::Instance(), &change);
    TApplication::Instance()->UpdateFormatSettings = true;
    TApplication::Instance()->OnSettingsChange = nullptr;
    EXPECT_EQ(FormatSettings(), common_);
    EXPECT_EQ(hooked, 2);
}
