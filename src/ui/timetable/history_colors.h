// The colours of the week chart and the day timeline: Focus and Break as the tray ring draws
// them, the rest the panel's, so both follow a light or a dark desktop.
#pragma once

#include <QColor>

namespace vantrel::timetable {

struct HistoryColors {
    QColor Focus;
    QColor Break;
    QColor AutoBreak;  // a Break the program began by itself: the Break colour, paler
    QColor Track;      // behind the bars' columns and the timeline strip
    QColor Line;       // baseline and hour ticks
    QColor Text;
    QColor Muted;
    QColor Selection;  // the selected day's column
    QColor FocusRing;  // that column's outline while the chart has keyboard focus
};

// For the desktop as it is now, light or dark.
HistoryColors HistoryColorsNow();

}  // namespace vantrel::timetable
