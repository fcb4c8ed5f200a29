#include "core/icon/tray_icon.h"

#include <chrono>

#include "core/icon/tray_ring.h"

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
    if (s.Mode != timer::ModeFocus) return 0;
    if (s.FocusTarget <= Duration::zero()) return 0;
    if (elapsed < s.FocusTarget) {
        using Seconds = std::chrono::duration<double>;
        return Seconds(elapsed).count() / Seconds(s.FocusTarget).count();
    }
    return unixSeconds(now) % 2 == 0 ? 1 : 0;
}

std::vector<std::uint8_t> TrayIconWindows(Duration elapsed, Instant now, const timer::Snapshot& s, int size) {
    return trayRingPNG(s.Mode, size, trayProgress(elapsed, now, s));
}

}  // namespace vantrel::icon
