#pragma once

#include <chrono>

// A moment as our programs count it: a day of the Gregorian calendar and a time of that
// day, to the millisecond. The default value is midnight of 30 December 1899, the day that
// a time without a date belongs to.
class TDateTime {
  public:
    using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

    TDateTime();
    explicit TDateTime(TimePoint value) : value_(value) {}

    TimePoint Value() const { return value_; }

  private:
    TimePoint value_;
};

// The parts of a moment; DayOfWeek runs from 1 (Sunday) to 7 (Saturday).
struct DateTimeParts {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int DayOfWeek = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

// EConvertError "Invalid date" for a day that does not exist or a year outside 1 to 9999.
TDateTime EncodeDate(int year, int month, int day);
// EConvertError "Invalid time" outside 0:00:00.000 to 23:59:59.999. The day is the default
// day, 30 December 1899.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
// Both checks above.
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond);
// EConvertError "Invalid date" for a moment outside the years 1 to 9999.
DateTimeParts DecodeDateTime(const TDateTime& value);
