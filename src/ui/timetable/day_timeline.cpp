#include "ui/timetable/day_timeline.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/timetable/history_colors.h"

namespace vantrel::timetable {
namespace {

constexpr int kHeight = 52;
constexpr int kInset = 8;  // room for half of the "0" and "24" under the strip's ends
constexpr int kStripTop = 6;
constexpr int kStripHeight = 24;
constexpr int kRadius = 4;
constexpr int kLabelPx = 10;

// Where the wall clock of the day shows `hour`:00, from the day's start. After a change of
// the clocks the hour lies an hour earlier or later than on a plain day.
Duration hourOffset(const history::Day& day, int hour, const Clock& clock) {
    const Duration plain = std::chrono::hours(hour);
    const Instant guess = day.Start + plain;
    const auto shift =
        std::chrono::seconds(clock.At(guess.UtcNanos()).OffsetSeconds() - day.Start.OffsetSeconds());
    return std::clamp<Duration>(plain - shift, Duration::zero(), day.Length);
}

}  // namespace

DayTimeline::DayTimeline() {
    setFixedHeight(kHeight);
}

QSize DayTimeline::sizeHint() const {
    return {330, kHeight};
}

QRect DayTimeline::Strip() const {
    return {kInset, kStripTop, std::max(1, width() - 2 * kInset), kStripHeight};
}

int DayTimeline::xAt(Duration offset) const {
    const QRect strip = Strip();
    const double share = static_cast<double>(offset.count()) / static_cast<double>(length.count());
    return strip.left() + static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * strip.width()));
}

std::vector<DayTimeline::Piece> DayTimeline::layoutPieces() const {
    std::vector<Piece> out;
    out.reserve(spans.size());
    for (const history::Span& s : spans) {
        const int left = xAt(s.From);
        // A segment of a few seconds still shows, one pixel wide.
        const int right = std::max(left + 1, xAt(s.To));
        out.push_back({left, right, s.Mode, s.Automatic, s.Running});
    }
    return out;
}

std::vector<DayTimeline::Tick> DayTimeline::layoutTicks() const {
    std::vector<Tick> out;
    out.reserve(hours.size());
    for (const Hour& h : hours)
        out.push_back({xAt(h.At), h.Clock});
    return out;
}

void DayTimeline::Set(const history::Day& day, const Clock& clock) {
    length = day.Length > Duration::zero() ? day.Length : std::chrono::hours(24);
    spans = day.Spans;
    hours.clear();
    for (int hour = 0; hour <= 24; ++hour)
        hours.push_back({hour == 24 ? length : hourOffset(day, hour, clock), hour});
    std::vector<Piece> freshPieces = layoutPieces();
    std::vector<Tick> freshTicks = layoutTicks();
    if (freshPieces == pieces && freshTicks == ticks) return;
    pieces = std::move(freshPieces);
    ticks = std::move(freshTicks);
    update();
}

void DayTimeline::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pieces = layoutPieces();
    ticks = layoutTicks();
}

void DayTimeline::paintEvent(QPaintEvent*) {
    const HistoryColors colors = HistoryColorsNow();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect strip = Strip();

    QPainterPath track;
    track.addRoundedRect(QRectF(strip), kRadius, kRadius);
    p.fillPath(track, colors.Track);

    p.save();
    p.setClipPath(track);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Piece& piece : pieces) {
        const QRect area(piece.Left, strip.top(), piece.Right - piece.Left, strip.height());
        if (piece.Mode == timer::ModeBreak && piece.Automatic) {
            p.fillRect(area, colors.AutoBreak);
            p.fillRect(area, QBrush(colors.Break, Qt::BDiagPattern));
        } else {
            p.fillRect(area, piece.Mode == timer::ModeBreak ? colors.Break : colors.Focus);
        }
    }
    p.restore();

    // The running segment's end is now: a mark across the strip that moves on with it.
    for (const Piece& piece : pieces) {
        if (!piece.Running) continue;
        const qreal x = std::min(piece.Right, strip.right()) + 0.5;
        p.setPen(QPen(colors.Text, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, strip.top() - 3), QPointF(x, strip.bottom() + 3));
        p.setPen(Qt::NoPen);
        p.setBrush(colors.Text);
        p.drawEllipse(QPointF(x, strip.top() - 3), 2.5, 2.5);
    }

    // Every hour a short tick; 0, 6, 12, 18 and 24 longer and named.
    QFont labelFont = font();
    labelFont.setPixelSize(kLabelPx);
    p.setFont(labelFont);
    const int tickTop = strip.bottom() + 3;
    for (const Tick& tick : ticks) {
        const bool named = tick.Clock % 6 == 0;
        p.setPen(QPen(named ? colors.Muted : colors.Line, 1));
        p.drawLine(QPointF(tick.X + 0.5, tickTop), QPointF(tick.X + 0.5, tickTop + (named ? 4 : 2)));
        if (!named) continue;
        p.setPen(colors.Muted);
        p.drawText(QRect(tick.X - 15, tickTop + 5, 30, 13), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(tick.Clock));
    }
}

}  // namespace vantrel::timetable
