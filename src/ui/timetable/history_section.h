// The history under today's table: the week chart, the timeline of the day picked in it,
// and the export and clear buttons. It reads the stored week when it shows (again when the
// date turns, and after a clear) and keeps those rows; each tick lays today's live segments
// over them, which costs no disk and repaints only what moved.
#pragma once

#include <QWidget>
#include <vector>

#include "core/history/days.h"
#include "core/history/history_view.h"
#include "core/log/log.h"
#include "core/time/clock.h"
#include "core/timer/snapshot.h"

class QLabel;
class QString;

namespace vantrel::timetable {

class DayTimeline;
class WeekChart;

class HistorySection final : public QWidget {
public:
    // view and clock must outlive the section.
    HistorySection(history::HistoryView& view, const Clock& clock);

    void Update(Instant now, const timer::Snapshot& snapshot);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void read();
    void onRead(int generation, history::HistoryView::Rows rows);
    void select(int index);
    void recompute();
    void askExport();
    void exportTo(const QString& path);
    void askClear();
    void clear();

    history::HistoryView& view;
    const Clock& clock;

    std::vector<history::Segment> stored;  // the week as last read
    std::vector<timer::Segment> live;      // today's, from the last tick
    Instant now;
    history::Date askedFor{};  // the today of the latest read
    int generation = 0;        // of the latest read; older answers are dropped
    bool failed = false;
    log::FailureLatch readOutcome{"read the history"};

    std::vector<history::Day> days;
    history::Date selected{};
    bool followToday = true;  // the selection moves on with the date

    WeekChart* chart;
    QLabel* error;
    QLabel* summary;
    DayTimeline* timeline;
};

}  // namespace vantrel::timetable
