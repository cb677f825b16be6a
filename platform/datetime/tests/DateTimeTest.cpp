/*
 * Checks the conversion between calendar fields and TDateTime in both directions, by encoding
 * known days and times and comparing what decoding gives back. Days of the week count from 1 for
 * Sunday to 7 for Saturday. Years 1 to 9999 are accepted; a value outside them must raise
 * EConvertError, whether it is met while encoding or while decoding.
 */
#include "platform/datetime/DateTime.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"

TEST(DateTime, EncodesAndDecodesDaysAndTimes) {
    const DateTimeParts p = DecodeDateTime(EncodeDateTime(2001, 3, 5, 14, 7, 9, 250));
    EXPECT_EQ(p.Year, 2001);
    EXPECT_EQ(p.Month, 3);
    EXPECT_EQ(p.Day, 5);
    EXPECT_EQ(p.DayOfWeek, 2) << "5 March 2001 was a Monday";
    EXPECT_EQ(p.Hour, 14);
    EXPECT_EQ(p.Minute, 7);
    EXPECT_EQ(p.Second, 9);
    EXPECT_EQ(p.Millisecond, 250);

    const DateTimeParts zero = DecodeDateTime(TDateTime());
    EXPECT_EQ(zero.Year * 10000 + zero.Month * 100 + zero.Day, 18991230);
    EXPECT_EQ(zero.DayOfWeek, 7) << "30 December 1899 was a Saturday";
    // A time without a date lies on day zero, 30 December 1899, and its last millisecond must not
    // round over into the 31st.
    EXPECT_EQ(DecodeDateTime(EncodeTime(23, 59, 59, 999)).Day, 30);

    struct Case {
        int y, m, d, dayOfWeek;
    };
    const Case days[] = {{1, 1, 1, 2}, {2000, 2, 29, 3}, {9999, 12, 31, 6}, {1970, 1, 1, 5}};
    for (const auto& c : days) {
        const DateTimeParts q = DecodeDateTime(EncodeDate(c.y, c.m, c.d));
        EXPECT_EQ(q.Year * 10000 + q.Month * 100 + q.Day, c.y * 10000 + c.m * 100 + c.d);
        EXPECT_EQ(q.DayOfWeek, c.dayOfWeek) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(q.Hour + q.Minute + q.Second + q.Millisecond, 0);
    }
}

TEST(DateTime, RefusesDaysAndTimesThatDoNotExist) {
    struct Case {
        int y, m, d;
    };
    // 1900 is no leap year, being divisible by 100 but not by 400. 70000 would pass as the year
    // 4464 if it were cut to 16 bits before the check.
    const Case dates[] = {{0, 1, 1},     {10000, 1, 1}, {2001, 0, 1},  {2001, 13, 1},
                          {2001, 2, 29}, {1900, 2, 29}, {2001, 4, 31}, {2001, 1, 0},
                          {2001, -1, 1}, {-5, 1, 1},    {2001, 1, 32}, {70000, 1, 1}};
    for (const auto& c : dates) {
        try {
            EncodeDate(c.y, c.m, c.d);
            ADD_FAILURE() << c.y << "-" << c.m << "-" << c.d;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid date");
        }
    }
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeDateTime(2001, 2, 30, 0, 0, 0, 0), EConvertError);

    using namespace std::chrono;
    // Built straight from chrono, these moments bypass EncodeDate, so DecodeDateTime has to test
    // the range itself. They lie one day outside either end.
    EXPECT_THROW(DecodeDateTime(TDateTime(sys_days(year{0} / 12 / 31))), EConvertError);
    EXPECT_THROW(DecodeDateTime(TDateTime(sys_days(year{10000} / 1 / 1))), EConvertError);
}
