/*
 * Builds moments from calendar parts and splits them back. The Encode functions check the date and
 * the time of day separately and add the time to midnight of the day. DecodeDateTime goes the
 * other way: it rounds down to the day and takes the remainder as the time.
 */
#include "platform/datetime/DateTime.h"

#include "platform/core/Errors.h"

using namespace std::chrono;

namespace {

sys_days ValidDay(int y, int m, int d) {
    // The ranges are checked before the conversions below, because chrono's month and day do not
    // keep values above 255 reliably.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
        throw EConvertError("Invalid date");
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    // Catches days that a month lacks: 29 February 1900 passes the ranges but fails here.
    if (!date.ok()) {
        throw EConvertError("Invalid date");
    }
    return sys_days(date);
}

milliseconds ValidTime(int h, int n, int s, int ms) {
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) {
        throw EConvertError("Invalid time");
    }
    return hours(h) + minutes(n) + seconds(s) + milliseconds(ms);
}

constexpr sys_days kDayZero = sys_days(year{1899} / December / 30);

}  // namespace

TDateTime::TDateTime() : value_(kDayZero) {}

TDateTime EncodeDate(int year, int month, int day) {
    return TDateTime(ValidDay(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    return TDateTime(kDayZero + ValidTime(hour, minute, second, millisecond));
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
    return TDateTime(ValidDay(year, month, day) + ValidTime(hour, minute, second, millisecond));
}

DateTimeParts DecodeDateTime(const TDateTime& value) {
    const TDateTime::TimePoint first = sys_days(year{1} / January / 1);
    const TDateTime::TimePoint end = sys_days(year{10000} / January / 1);
    // The upper bound is exclusive, so the last millisecond of 9999 still decodes.
    if (value.Value() < first || value.Value() >= end) {
        throw EConvertError("Invalid date");
    }
    // floor, unlike a cast, rounds down before 1970 as well: 23:00 on 31 December 1969 is -1 hour,
    // which gives day -1 and a remainder of 23 hours, not a negative time.
    const sys_days date = floor<days>(value.Value());
    const year_month_day ymd{date};
    const hh_mm_ss time{value.Value() - date};
    DateTimeParts parts;
    parts.Year = static_cast<int>(ymd.year());
    parts.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    parts.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // c_encoding counts from 0 for Sunday, so Saturday, 30 December 1899, gives 6 + 1 = 7.
    parts.DayOfWeek = static_cast<int>(weekday{date}.c_encoding()) + 1;
    parts.Hour = static_cast<int>(time.hours().count());
    parts.Minute = static_cast<int>(time.minutes().count());
    parts.Second = static_cast<int>(time.seconds().count());
    parts.Millisecond = static_cast<int>(time.subseconds().count());
    return parts;
}
