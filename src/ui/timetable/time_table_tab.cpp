#include "ui/timetable/time_table_tab.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/i18n/mode_labels.h"
#include "core/i18n/option_labels.h"
#include "core/i18n/translate.h"
#include "core/timer/format.h"
#include "ui/settings/settings_theme.h"
#include "ui/timetable/history_section.h"

namespace vantrel::timetable {

// A tab of the settings window, drawn in its theme.
namespace theme = settings::theme;

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The layout's column widths, widened where this language's header or the bold texts of
// a running segment would not fit them (a clipped "Segments" header, for one).
SegmentRow::Widths columnWidths(const std::array<std::string, 3>& headers) {
    QFont small;
    small.setPixelSize(theme::kSmallPx);
    QFont bold;
    bold.setPixelSize(theme::kBodyPx);
    bold.setBold(true);
    const QFontMetrics headerFont(small);
    const QFontMetrics rowFont(bold);
    auto fit = [&](int width, const std::string& header, std::initializer_list<std::string> samples) {
        width = std::max(width, headerFont.horizontalAdvance(theme::Qs(header)) + 2);
        for (const std::string& s : samples)
            width = std::max(width, rowFont.horizontalAdvance(theme::Qs(s)) + 2);
        return width;
    };
    return {fit(52, headers[0], {i18n::T("session.mode.work"), i18n::T("session.mode.rest")}),
            fit(72, headers[1], {"00:00:00"}), fit(64, headers[2], {"00:00:00"})};
}

// 24-hour clock time of the instant in its own zone, every field two digits: "09:05:07".
std::string startTimeText(Instant t) {
    const std::int64_t local = floorDiv(t.UtcNanos(), 1'000'000'000) + t.OffsetSeconds();
    const std::int64_t ofDay = local - floorDiv(local, kSecondsPerDay) * kSecondsPerDay;
    return timer::pad2(ofDay / 3600) + ":" + timer::pad2(ofDay / 60 % 60) + ":" + timer::pad2(ofDay % 60);
}

}  // namespace

TimeTableTab::TimeTableTab(history::HistoryView* historyView, const Clock* clock)
    : widths(columnWidths({i18n::T("settings.col.segments"), i18n::T("settings.col.start"),
                           i18n::T("settings.col.duration")})),
      rowsLayout(new QVBoxLayout) {
    auto* totals = new QHBoxLayout;
    totals->setSpacing(0);
    workValue = addStat(totals, i18n::T("session.mode.work"), "focusTotal");
    restValue = addStat(totals, i18n::T("session.mode.rest"), "breakTotal");
    targetValue = addStat(totals, i18n::T("settings.timetable.target_short"), "targetValue");

    auto* header = new SegmentRow(SegmentRow::Kind::Header, widths);
    header->setObjectName("header");
    header->Set(i18n::T("settings.col.segments"), i18n::T("settings.col.start"),
                i18n::T("settings.col.duration"), false);

    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);

    empty = new QWidget;
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setContentsMargins(0, 4, 0, 0);
    QLabel* emptyText = theme::MakeHint(i18n::T("settings.timetable.empty"));
    emptyText->setObjectName("emptyText");
    emptyLayout->addWidget(emptyText);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(12);
    column->addLayout(totals);
    column->addWidget(theme::MakeDivider());
    column->addWidget(header);
    column->addLayout(rowsLayout);
    column->addWidget(empty);
    if (historyView != nullptr) {
        static const SystemClock system;
        history = new HistorySection(*historyView, clock != nullptr ? *clock : system);
        column->addSpacing(4);
        column->addWidget(theme::MakeDivider());
        column->addWidget(history);
    }
    column->addStretch(1);
}

QLabel* TimeTableTab::addStat(QLayout* row, const std::string& caption, const char* name) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* captionLabel = theme::MakeLabel(caption, 10, false, true);
    QLabel* value = theme::MakeLabel("", 15, true);
    value->setObjectName(name);
    for (QLabel* label : {captionLabel, value}) {
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
    static_cast<QHBoxLayout*>(row)->addWidget(cell, 1);
    return value;
}

void TimeTableTab::Update(Instant now, Duration work, Duration rest, const timer::Snapshot& snapshot) {
    workValue->setText(theme::Qs(timer::FormatElapsed(work)));
    restValue->setText(theme::Qs(timer::FormatElapsed(rest)));
    targetValue->setText(theme::Qs(i18n::FocusTargetDisplayName(snapshot.FocusTarget)));

    const std::vector<timer::Segment>& entries = snapshot.Segments;
    while (rows.size() < entries.size()) {
        auto* row = new SegmentRow(SegmentRow::Kind::Segment, widths);
        row->setObjectName("segmentRow");
        rowsLayout->addWidget(row);
        rows.push_back(row);
    }
    while (rows.size() > entries.size()) {
        delete rows.back();
        rows.pop_back();
    }
    // Newest at the top.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const timer::Segment& e = entries[entries.size() - 1 - i];
        const bool open = e.End.IsZero();
        rows[i]->Set(i18n::ModeName(e.Mode), startTimeText(e.Start), timer::FormatElapsed(e.DurationAt(now)),
                     open);
    }
    empty->setVisible(entries.empty());
    if (history != nullptr) history->Update(now, snapshot);
}

}  // namespace vantrel::timetable
