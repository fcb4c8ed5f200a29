// One row of the time table: mode, start time and duration in three fixed columns, the
// first at the left edge and the last at the right. Also the table's column header.
#pragma once

#include <QWidget>
#include <array>
#include <string>

class QLabel;

namespace vantrel::timetable {

class SegmentRow final : public QWidget {
public:
    enum class Kind { Header, Segment };
    // Column widths in px, shared by every row of a table so the columns line up.
    using Widths = std::array<int, 3>;
    SegmentRow(Kind kind, const Widths& widths);

    // open: the running segment, shown bold in every column.
    void Set(const std::string& mode, const std::string& start, const std::string& duration, bool open);
    QLabel* Mode() const { return mode; }
    QLabel* Start() const { return start; }
    QLabel* Length() const { return length; }

private:
    Kind kind;
    int styled = -1;
    QLabel* mode;
    QLabel* start;
    QLabel* length;
};

}  // namespace vantrel::timetable
