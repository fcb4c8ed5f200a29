// One day as a strip from its midnight to the next (23 or 25 hours on the days the clocks
// change): each segment a span in its mode's colour, automatic Breaks paler and hatched, the
// running segment ending in a "now" mark, and the hours 0, 6, 12, 18 and 24 under it.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/history/days.h"
#include "core/time/clock.h"

namespace vantrel::timetable {

class DayTimeline final : public QWidget {
public:
    DayTimeline();

    // Repaints only when a span, the now mark or an hour moved on screen.
    void Set(const history::Day& day, const Clock& clock);

    // The strip: the day's start at its left edge, its end at the right.
    QRect Strip() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Hour {
        Duration At{};  // from the day's start
        int Clock = 0;  // the hour the wall clock shows there
    };
    // What the strip shows, in pixels.
    struct Piece {
        int Left = 0;
        int Right = 0;
        timer::Mode Mode = timer::ModeFocus;
        bool Automatic = false;
        bool Running = false;
        bool operator==(const Piece&) const = default;
    };
    struct Tick {
        int X = 0;
        int Clock = 0;
        bool operator==(const Tick&) const = default;
    };

    int xAt(Duration offset) const;
    std::vector<Piece> layoutPieces() const;
    std::vector<Tick> layoutTicks() const;

    Duration length = std::chrono::hours(24);
    std::vector<history::Span> spans;
    std::vector<Hour> hours;
    std::vector<Piece> pieces;
    std::vector<Tick> ticks;
};

}  // namespace vantrel::timetable
