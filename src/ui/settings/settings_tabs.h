// The tabs of the settings window. Their ids keep their meaning whichever are offered, so
// a selected tab survives a change of the strip.
#pragma once

#include <array>

namespace vantrel::settings {

enum class TabId { General, Advanced, TimeTable };

// The tabs offered, in strip order.
inline constexpr std::array kOfferedTabs{TabId::General, TabId::Advanced, TabId::TimeTable};

// The catalog key of the tab's label.
inline const char* TabLabelKey(TabId id) {
    switch (id) {
        case TabId::General:
            return "settings.section.preferences";
        case TabId::Advanced:
            return "settings.tab.advanced";
        case TabId::TimeTable:
            return "settings.tab.timetable";
    }
    return "";
}

}  // namespace vantrel::settings
