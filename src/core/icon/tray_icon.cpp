#include "core/icon/tray_icon.h"

#include <cstdint>
#include <optional>

#include "core/timer/focus_progress.h"

namespace vantrel::icon {
namespace {

// Whole Unix seconds, rounded down also before 1970, so the blink keeps its rhythm there.
std::int64_t unixSeconds(Instant t) {
    const std::int64_t ns = t.UtcNanos();
    const std::int64_t s = ns / 1'000'000'000;
    return (ns % 1'000'000'000 < 0) ? s - 1 : s;
}

}  // namespace

double trayProgress(Duration elapsed, Instant now, const timer::Snapshot& s) {
    if (s.Mode == timer::ModeBreak) return 1;
    const std::optional<double> ratio = timer::FocusRatio(s.Mode, s.FocusTarget, elapsed);
    if (!ratio) return 0;
    if (!timer::FocusTargetReached(s.Mode, s.FocusTarget, elapsed)) return *ratio;
    return unixSeconds(now) % 2 == 0 ? 1 : 0;
}

}  // namespace vantrel::icon
