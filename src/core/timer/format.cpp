#include "core/timer/format.h"

#include <cmath>
#include <optional>

#include "core/timer/focus_progress.h"

namespace vantrel::timer {

std::string itoa64(std::int64_t n) {
    return std::to_string(n);
}

std::string pad2(std::int64_t n) {
    return n < 10 && n >= 0 ? "0" + std::to_string(n) : std::to_string(n);
}

std::string formatDayHMS(Duration d) {
    std::int64_t s = std::chrono::duration_cast<std::chrono::seconds>(NonNegative(d)).count();
    std::int64_t days = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60, sec = s % 60;
    std::string out = itoa64(days) + "d";
    if (h != 0) out += itoa64(h) + "h";
    if (m != 0) out += itoa64(m) + "m";
    if (sec != 0 || (h == 0 && m == 0)) out += itoa64(sec) + "s";
    return out;
}

namespace {

std::string clockText(Duration d, bool padLead) {
    d = NonNegative(d);
    if (d >= 24h) return formatDayHMS(d);
    std::int64_t s = std::chrono::duration_cast<std::chrono::seconds>(d).count();
    auto lead = [&](std::int64_t v) { return padLead ? pad2(v) : itoa64(v); };
    if (s < 3600) return lead(s / 60) + ":" + pad2(s % 60);
    return lead(s / 3600) + ":" + pad2(s % 3600 / 60) + ":" + pad2(s % 60);
}

}  // namespace

std::string FormatElapsed(Duration d) {
    return clockText(d, false);
}
std::string FormatElapsedPadded(Duration d) {
    return clockText(d, true);
}

std::pair<Duration, Duration> DayTotals(Instant now, const Snapshot& s) {
    Duration elapsed = SegmentElapsed(now, s);
    if (s.Mode == ModeBreak) return {s.FocusTotal, s.BreakTotal + elapsed};
    return {s.FocusTotal + elapsed, s.BreakTotal};
}

Progress EdgeProgressFromRatio(double r) {
    if (!std::isfinite(r) || r < 0) r = 0;
    double p = 100 * r;
    Progress out;
    out.Percent = p <= 999 ? static_cast<int>(std::round(p)) : 1000;
    out.Ratio = r;
    out.Fill = std::min(r, 1.0);
    out.Phase = r >= 1 ? 2 : 1;
    return out;
}

Progress EdgePulseProgress(Instant now, const Snapshot& s) {
    const std::optional<double> ratio = FocusRatio(s.Mode, s.FocusTarget, SegmentElapsed(now, s));
    return ratio ? EdgeProgressFromRatio(*ratio) : Progress{};
}

std::string FormatEdgePulsePercent(int percent) {
    if (percent > 999) return "\xE2\x88\x9E%";
    return (percent < 1 ? std::string("0") : std::to_string(percent)) + "%";
}

}  // namespace vantrel::timer
