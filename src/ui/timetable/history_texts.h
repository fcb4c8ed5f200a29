// The short texts of the week chart and the day timeline, in the current language.
#pragma once

#include <string>

#include "core/history/days.h"

namespace vantrel::timetable {

// Hours and minutes, the minutes always two digits and cut rather than rounded (a bar
// never claims a minute not yet spent): "0:00", "0:45", "5:12", "26:03".
std::string HoursMinutes(Duration d);

// "Mon", "周一".
std::string WeekdayShort(history::Date date);

// Month and day as numbers: "3/2".
std::string MonthDay(history::Date date);

// "Today", else the weekday and the date: "Mon 3/2".
std::string DayName(history::Date date, history::Date today);

}  // namespace vantrel::timetable
