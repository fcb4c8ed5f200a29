/*
 * Holds the duration tables that the settings sliders step through, and maps between a stored
 * duration, a slider position and a table entry. The focus-target, repeat and unlock families each
 * pair a table with a fallback default and a unit-granular equality. sliderIndex and firstEqual
 * both take the first entry that matches under that equality, else the default, while
 * atSliderIndex rounds and clamps a position back to an entry. Snooze and idle lengths are clamped
 * to 1–60 min when stored and shown as the nearest table entry. Text settings are parsed and
 * printed again through choices.h.
 */
#include "core/config/options.h"

#include <algorithm>
#include <cmath>

#include "core/config/choices.h"
#include "core/debug/debug.h"

namespace vantrel::config {
namespace {

// Whole-unit counts are compared: under 1 min, 90 s and 119 s both give 1 and are equal, while 59
// s and 60 s give 0 and 1 and are not.
bool sameAt(Duration a, Duration b, Duration unit) {
    return NonNegative(a) / unit == NonNegative(b) / unit;
}

using Equal = bool (*)(Duration, Duration);

// Position of the first option equal to d, else of the default entry, else 0.
double sliderIndex(const std::vector<Duration>& table, Duration d, Duration fallback, Equal eq) {
    // The first match wins: 30m59s matches 30min, which is index 4, or 5 while the debug 2-minute
    // entry is at the front.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (eq(table[i], d)) return static_cast<double>(i);
    }
    // The default is looked up with exact ==, not with eq; if it is absent, position 0 is
    // returned.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == fallback) return static_cast<double>(i);
    }
    return 0;
}

std::pair<Duration, bool> atSliderIndex(const std::vector<Duration>& table, double x) {
    if (table.empty()) return {Duration::zero(), false};
    double last = static_cast<double>(table.size() - 1);
    // Halves round away from zero, so 2.5 gives 3 and -0.5 gives -1, which is then raised to 0.
    // std::round keeps NaN, and NaN fails both comparisons, so it needs its own test.
    double pos = std::round(x);  // halves away from zero
    if (std::isnan(pos) || pos < 0) pos = 0;
    if (pos > last) pos = last;
    return {table[static_cast<std::size_t>(pos)], true};
}

Duration firstEqual(const std::vector<Duration>& table, Duration d, Duration fallback, Equal eq) {
    for (Duration option : table) {
        if (eq(option, d)) return option;
    }
    return fallback;
}

}  // namespace

std::vector<Duration> FocusTargetOptions() {
    std::vector<Duration> table{10min, 15min, 20min, 25min, 30min, 40min, 50min, 60min, 90min};
    // With debug off, NormalizeFocusTarget(2min) finds no entry and gives 30min, so a 2-minute
    // target stored in debug mode does not survive a later load without it.
    if (debug::Enabled()) table.insert(table.begin(), 2min);
    return table;
}

const std::vector<Duration>& RepeatNotifyOptions() {
    static const std::vector<Duration> table{1min, 2min, 5min, 10min, 15min, 20min};
    return table;
}

const std::vector<Duration>& FullscreenUnlockOptions() {
    static const std::vector<Duration> table{0ms, 200ms, 500ms, 1000ms, 1500ms, 2000ms};
    return table;
}

bool SameWholeMinutes(Duration a, Duration b) {
    return sameAt(a, b, 1min);
}
bool SameWholeMillis(Duration a, Duration b) {
    return sameAt(a, b, 1ms);
}

double FocusTargetSliderIndex(Duration d) {
    return sliderIndex(FocusTargetOptions(), d, 30min, SameWholeMinutes);
}
double RepeatNotifySliderIndex(Duration d) {
    return sliderIndex(RepeatNotifyOptions(), d, 10min, SameWholeMinutes);
}
double FullscreenUnlockSliderIndex(Duration d) {
    return sliderIndex(FullscreenUnlockOptions(), d, 200ms, SameWholeMillis);
}

std::pair<Duration, bool> FocusTargetAtSliderIndex(double x) {
    return atSliderIndex(FocusTargetOptions(), x);
}
std::pair<Duration, bool> RepeatNotifyAtSliderIndex(double x) {
    return atSliderIndex(RepeatNotifyOptions(), x);
}
std::pair<Duration, bool> FullscreenUnlockAtSliderIndex(double x) {
    return atSliderIndex(FullscreenUnlockOptions(), x);
}

Duration NormalizeFocusTarget(Duration d) {
    return firstEqual(FocusTargetOptions(), d, 30min, SameWholeMinutes);
}

Duration NormalizeRepeatNotify(Duration d) {
    if (d <= Duration::zero()) return 10min;
    return firstEqual(RepeatNotifyOptions(), d, 10min, SameWholeMinutes);
}

Duration NormalizeFullscreenUnlock(Duration d) {
    // 0ms is an option, so a negative unlock compares as zero and becomes 0ms. 1499.9 ms drops to
    // 1499 ms, matches no entry and gives 200ms.
    return firstEqual(FullscreenUnlockOptions(), d, 200ms, SameWholeMillis);
}

Duration NormalizeSnooze(Duration d) {
    // The explicit template argument makes both minute bounds Duration, so all three arguments
    // share one type. 30 s becomes 1min and 90min becomes 60min.
    return std::clamp<Duration>(d, 1min, 60min);
}

const std::vector<Duration>& SnoozeOptions() {
    static const std::vector<Duration> table{1min, 3min, 5min, 10min, 15min, 30min};
    return table;
}

namespace {

// On a tie the shorter one: strictly nearer replaces, and the list rises.
Duration nearestOf(const std::vector<Duration>& options, Duration d) {
    // Both tables passed in rise, so a tie keeps the earlier, shorter entry. For snooze, 4min is 1
    // min from 3min and from 5min, and 3min is kept.
    auto distance = [d](Duration o) { return o > d ? o - d : d - o; };
    // front() needs a non-empty list. Both callers pass six entries.
    Duration nearest = options.front();
    for (Duration o : options) {
        if (distance(o) < distance(nearest)) nearest = o;
    }
    return nearest;
}

}  // namespace

Duration NearestSnoozeOption(Duration d) {
    return nearestOf(SnoozeOptions(), d);
}

Duration NormalizeIdleAfter(Duration d) {
    // Only exact zero means off: -1min is raised to 1min, not turned off.
    if (d == Duration::zero()) return d;
    return std::clamp<Duration>(d, 1min, 60min);
}

const std::vector<Duration>& IdleAfterOptions() {
    static const std::vector<Duration> table{0min, 2min, 3min, 5min, 10min, 15min, 30min};
    return table;
}

Duration NearestIdleAfterOption(Duration d) {
    // Off shows as off; a kept length never rounds to off.
    if (d == Duration::zero()) return d;
    // Off is dropped because it comes first in the table. Otherwise 1min would tie between 0min
    // and 2min, and the tie rule would show it as off.
    std::vector<Duration> on(IdleAfterOptions().begin() + 1, IdleAfterOptions().end());
    return nearestOf(on, d);
}

std::string NormalizeTriggerAction(std::string_view s) {
    // The stored text is whatever the printer gives for the parsed value, so spellings the parser
    // treats alike are stored as one text.
    return std::string(ActionText(ParseAction(s)));
}

std::string NormalizeHotCorner(std::string_view s) {
    return std::string(CornerText(ParseCorner(s)));
}

std::string NormalizeHotCornerModifier(std::string_view s) {
    return std::string(CornerModifierText(ParseCornerModifier(s)));
}

std::string NormalizeEdgePulseSide(std::string_view s) {
    return std::string(EdgeSideText(ParseEdgeSide(s)));
}

std::string NormalizeBreakReminderStyle(std::string_view s) {
    return std::string(ReminderStyleText(ParseReminderStyle(s)));
}

std::pair<std::string, std::string> NormalizeHotkeyConfig(std::string_view shortcut,
                                                          std::string_view action) {
    // The shortcut is only trimmed here; its content is not checked.
    return {TrimSpace(shortcut), NormalizeTriggerAction(action)};
}

std::tuple<std::string, std::string, std::string> NormalizeHotCornerConfig(std::string_view corner,
                                                                           std::string_view action,
                                                                           std::string_view modifier) {
    return {NormalizeHotCorner(corner), NormalizeTriggerAction(action), NormalizeHotCornerModifier(modifier)};
}

std::tuple<bool, std::string, std::int64_t> NormalizeEdgePulseConfig(bool enabled, std::string_view side,
                                                                     std::int64_t offsetY) {
    // A negative vertical offset is stored as 0. The enabled flag passes through unchanged.
    return {enabled, NormalizeEdgePulseSide(side), offsetY < 0 ? 0 : offsetY};
}

}  // namespace vantrel::config
