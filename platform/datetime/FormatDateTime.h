#pragma once

#include <string>
#include <string_view>

#include "platform/datetime/DateTime.h"
#include "platform/datetime/FormatSettings.h"

// Writes a moment by a pattern. Pattern letters are read without regard to case; a run of
// one letter is one field:
//   d  day of the month    dd  with two digits   ddd  short day name   dddd (or more)  long
//   m  month               mm  with two digits   mmm  short month name mmmm (or more)  long
//      (m and mm directly after an hour field, separators between allowed, are minutes)
//   yy year with two digits (also y)             yyyy year with four digits (three or more)
//   h  hour                hh  with two digits
//   n  minutes             nn  with two digits
//   s  seconds             ss  with two digits
//   am/pm  "am" or "pm", in the letter case written; a/p  "a" or "p" likewise;
//   ampm   the AM or PM text of the settings. Any of these puts every hour on the 12-hour
//          clock, otherwise hours run from 0 to 23.
//   /  the date separator  :  the time separator
//   "text" or 'text'  copied without the quotes (to the end when a quote is not closed)
// Every other character is copied as it stands.
// EConvertError "Invalid date" for a moment outside the years 1 to 9999.
std::string FormatDateTime(std::string_view pattern, const TDateTime& value,
                           const TFormatSettings& settings);

// The same with the process's settings.
std::string FormatDateTime(std::string_view pattern, const TDateTime& value);
