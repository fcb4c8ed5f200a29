#include "ui/timetable/history_texts.h"

#include <array>

#include "core/i18n/translate.h"

namespace vantrel::timetable {

std::string HoursMinutes(Duration d) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(NonNegative(d)).count();
    const auto rest = minutes % 60;
    return std::to_string(minutes / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string WeekdayShort(history::Date date) {
    static constexpr std::array<const char*, 7> kKeys = {
        "history.weekday.sun", "history.weekday.mon", "history.weekday.tue", "history.weekday.wed",
        "history.weekday.thu", "history.weekday.fri", "history.weekday.sat",
    };
    const std::chrono::weekday day{std::chrono::sys_days{date}};
    return i18n::T(kKeys[day.c_encoding()]);
}

std::string MonthDay(history::Date date) {
    return std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day()));
}

std::string DayName(history::Date date, history::Date today) {
    if (date == today) return i18n::T("settings.timetable.today");
    return WeekdayShort(date) + " " + MonthDay(date);
}

}  // namespace vantrel::timetable
