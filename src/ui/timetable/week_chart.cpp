#include "ui/timetable/week_chart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/settings/settings_theme.h"
#include "ui/timetable/history_colors.h"
#include "ui/timetable/history_texts.h"

namespace vantrel::timetable {

// A tab of the settings window, drawn in its theme.
namespace theme = settings::theme;

namespace {

constexpr int kHeight = 136;
constexpr int kTotalRowPx = 16;   // the total above the tallest bar
constexpr int kLabelRowsPx = 32;  // weekday and date under the baseline
constexpr int kBarWidth = 22;
constexpr int kRadius = 4;
constexpr int kTotalPx = 10;
constexpr int kWeekdayPx = 11;
constexpr int kDatePx = 10;

// The whole hours at or above the week's longest day, at least one: the scale moves only
// when a day passes a whole hour, not with every minute of today.
Duration scaleFor(Duration longest) {
    const auto hours = std::max<std::int64_t>(1, (longest + 1h - 1ns) / 1h);
    return std::chrono::hours(hours);
}

int pixels(Duration d, Duration scale, int height) {
    return static_cast<int>(std::lround(static_cast<double>(d.count()) / scale.count() * height));
}

// A rectangle with only its top corners rounded: the top of a bar's stack.
QPainterPath roundedTop(const QRectF& r, qreal radius) {
    radius = std::min({radius, r.height(), r.width() / 2});
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    return path;
}

QFont pixelFont(QFont f, int px, bool bold) {
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

}  // namespace

WeekChart::WeekChart(std::function<void(int)> onSelect) : onSelect(std::move(onSelect)) {
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize WeekChart::sizeHint() const {
    return {330, kHeight};
}

int WeekChart::baseline() const {
    return height() - kLabelRowsPx;
}

QRect WeekChart::Column(int i) const {
    const int n = std::max<int>(1, static_cast<int>(totals.size()));
    const int left = i * width() / n;
    const int right = (i + 1) * width() / n;
    return {left, 0, right - left, height()};
}

std::vector<WeekChart::Bar> WeekChart::layoutBars() const {
    const int plot = baseline() - kTotalRowPx;
    std::vector<Bar> out;
    out.reserve(totals.size());
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const Totals& t = totals[i];
        Bar bar;
        // The stack is rounded as a whole, so Focus and Break always add up to the total's
        // height; neither part of a day that has one vanishes below a pixel.
        const Duration all = t.Focus + t.Break;
        bar.FocusPx = t.Focus > Duration::zero() ? std::max(1, pixels(t.Focus, scale, plot)) : 0;
        int stack = std::max(bar.FocusPx, pixels(all, scale, plot));
        if (t.Break > Duration::zero()) stack = std::max(stack, bar.FocusPx + 1);
        bar.BreakPx = std::min(stack, plot) - bar.FocusPx;
        if (all > Duration::zero()) bar.Total = HoursMinutes(all);
        bar.Weekday = i + 1 == totals.size() ? DayName(t.Date, t.Date) : WeekdayShort(t.Date);
        bar.Date = MonthDay(t.Date);
        out.push_back(std::move(bar));
    }
    return out;
}

void WeekChart::Set(const std::vector<history::Day>& days, int index) {
    totals.clear();
    Duration longest{};
    for (const history::Day& day : days) {
        totals.push_back({day.Date, day.Focus, day.Break});
        longest = std::max(longest, day.Focus + day.Break);
    }
    scale = scaleFor(longest);
    std::vector<Bar> fresh = layoutBars();
    if (fresh == bars && index == selected) return;
    bars = std::move(fresh);
    selected = index;
    update();
}

void WeekChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    bars = layoutBars();
}

void WeekChart::paintEvent(QPaintEvent*) {
    const HistoryColors colors = HistoryColorsNow();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int base = baseline();

    if (selected >= 0 && selected < static_cast<int>(bars.size())) {
        const QRectF column = QRectF(Column(selected)).adjusted(2, 0.5, -2, -0.5);
        p.setPen(hasFocus() ? QPen(colors.FocusRing, 1) : Qt::NoPen);
        p.setBrush(colors.Selection);
        p.drawRoundedRect(column, 6, 6);
    }

    p.setPen(QPen(colors.Line, 1));
    p.drawLine(QPointF(0, base + 0.5), QPointF(width(), base + 0.5));

    const QFont totalFont = pixelFont(font(), kTotalPx, false);
    const QFont dayFont = pixelFont(font(), kWeekdayPx, false);
    const QFont selectedDayFont = pixelFont(font(), kWeekdayPx, true);
    const QFont dateFont = pixelFont(font(), kDatePx, false);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const QRect column = Column(static_cast<int>(i));
        const bool isSelected = static_cast<int>(i) == selected;
        const qreal x = column.center().x() + 0.5 - kBarWidth / 2.0;
        const int stack = bar.FocusPx + bar.BreakPx;
        p.setPen(Qt::NoPen);
        const QRectF focus(x, base - bar.FocusPx, kBarWidth, bar.FocusPx);
        const QRectF rest(x, base - stack, kBarWidth, bar.BreakPx);
        // The top part of the stack carries the rounded corners; the part under it is square.
        if (bar.BreakPx > 0) {
            p.fillRect(focus, colors.Focus);
            p.fillPath(roundedTop(rest, kRadius), colors.Break);
        } else if (bar.FocusPx > 0) {
            p.fillPath(roundedTop(focus, kRadius), colors.Focus);
        }

        const int textWidth = column.width();
        if (!bar.Total.empty()) {
            p.setFont(totalFont);
            p.setPen(isSelected ? colors.Text : colors.Muted);
            p.drawText(QRect(column.left(), base - stack - kTotalRowPx, textWidth, kTotalRowPx - 2),
                       Qt::AlignHCenter | Qt::AlignBottom, theme::Qs(bar.Total));
        }
        p.setFont(isSelected ? selectedDayFont : dayFont);
        p.setPen(colors.Text);
        p.drawText(QRect(column.left(), base + 3, textWidth, 15), Qt::AlignHCenter | Qt::AlignVCenter,
                   theme::Qs(bar.Weekday));
        p.setFont(dateFont);
        p.setPen(colors.Muted);
        p.drawText(QRect(column.left(), base + 17, textWidth, 13), Qt::AlignHCenter | Qt::AlignVCenter,
                   theme::Qs(bar.Date));
    }
}

void WeekChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || totals.empty()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int n = static_cast<int>(totals.size());
    const int i = std::clamp(static_cast<int>(event->position().x()) * n / std::max(1, width()), 0, n - 1);
    if (onSelect) onSelect(i);
}

void WeekChart::keyPressEvent(QKeyEvent* event) {
    const int n = static_cast<int>(totals.size());
    int to = selected;
    switch (event->key()) {
        case Qt::Key_Left:
            to = selected - 1;
            break;
        case Qt::Key_Right:
            to = selected + 1;
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = n - 1;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    if (to >= 0 && to < n && to != selected && onSelect) onSelect(to);
}

void WeekChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void WeekChart::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace vantrel::timetable
