// The Time table tab: today's Focus and Break totals beside the Focus target, then every
// segment of the day, newest first, and under them the history of the week when there is
// one to read. It only reads what the window computed for this tick.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/history/history_view.h"
#include "core/time/clock.h"
#include "core/timer/snapshot.h"
#include "ui/timetable/segment_row.h"

class QLabel;
class QVBoxLayout;

namespace vantrel::timetable {

class HistorySection;

class TimeTableTab final : public QWidget {
public:
    // Without a history (null) the tab shows today only. Both must outlive the tab; a null
    // clock is the system's.
    TimeTableTab(history::HistoryView* history, const Clock* clock);
    // work and rest are the day's totals at now, the running segment included.
    void Update(Instant now, Duration work, Duration rest, const timer::Snapshot& snapshot);

private:
    QLabel* addStat(QLayout* row, const std::string& caption, const char* name);

    SegmentRow::Widths widths;
    QLabel* workValue;
    QLabel* restValue;
    QLabel* targetValue;
    QVBoxLayout* rowsLayout;
    std::vector<SegmentRow*> rows;  // reused from tick to tick
    QWidget* empty;
    HistorySection* history = nullptr;
};

}  // namespace vantrel::timetable
