// The week chart: one column per day, oldest at the left, each day's Focus stacked under its
// Break, the bar topped by the day's total and the weekday and date under it. A click or the
// arrow keys select a day; the selected column is shaded.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/history/days.h"

namespace vantrel::timetable {

class WeekChart final : public QWidget {
public:
    // onSelect hears the index of the day the user picked; the owner answers with Set.
    explicit WeekChart(std::function<void(int)> onSelect);

    // days oldest first, the last one today. Repaints only when a bar, a text or the
    // selection moved on screen: the chart is set every second while it shows.
    void Set(const std::vector<history::Day>& days, int selected);

    // The column of day i: the width is shared evenly, the full height.
    QRect Column(int i) const;
    // The hours the bars' full height stands for.
    Duration Scale() const { return scale; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Totals {
        history::Date Date;
        Duration Focus{};
        Duration Break{};
    };
    // What one column shows, in pixels and texts.
    struct Bar {
        int FocusPx = 0;
        int BreakPx = 0;
        std::string Total;  // empty for a day with nothing recorded
        std::string Weekday;
        std::string Date;
        bool operator==(const Bar&) const = default;
    };

    std::vector<Bar> layoutBars() const;
    int baseline() const;

    std::function<void(int)> onSelect;
    std::vector<Totals> totals;
    Duration scale{};
    std::vector<Bar> bars;
    int selected = -1;
};

}  // namespace vantrel::timetable
