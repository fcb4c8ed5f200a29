// The option tables that the settings sliders step through, and the normalisers
// that bring any stored or entered value back into them.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/text/trim_space.h"
#include "core/time/instant.h"

namespace vantrel::config {

// Built anew on every call: the 2-minute entry follows the debug switch of the moment.
std::vector<Duration> FocusTargetOptions();
const std::vector<Duration>& RepeatNotifyOptions();
const std::vector<Duration>& FullscreenUnlockOptions();

// Equal once negatives are taken as zero and the remainder below the unit is dropped.
bool SameWholeMinutes(Duration a, Duration b);
bool SameWholeMillis(Duration a, Duration b);

double FocusTargetSliderIndex(Duration d);
double RepeatNotifySliderIndex(Duration d);
double FullscreenUnlockSliderIndex(Duration d);

// (option, true) at the rounded and clamped position; (0, false) for an empty table.
std::pair<Duration, bool> FocusTargetAtSliderIndex(double x);
std::pair<Duration, bool> RepeatNotifyAtSliderIndex(double x);
std::pair<Duration, bool> FullscreenUnlockAtSliderIndex(double x);

Duration NormalizeFocusTarget(Duration d);
// The first repeat option at minute granularity; 10 min for none or for zero and less.
Duration NormalizeRepeatNotify(Duration d);
// The first unlock option at millisecond granularity; 200 ms for none.
Duration NormalizeFullscreenUnlock(Duration d);

// A snooze of 1 to 60 min is kept as it is; a shorter one is raised to 1 min, a longer one
// lowered to 60 min.
Duration NormalizeSnooze(Duration d);
// The lengths the settings offer; a stored length not among them shows the nearest.
const std::vector<Duration>& SnoozeOptions();
Duration NearestSnoozeOption(Duration d);

// The idle time before a Break: zero is off; any other length is kept from 1 to 60 min
// (raised or lowered into that range).
Duration NormalizeIdleAfter(Duration d);
// What the settings offer, off (zero) first; a stored length not among them shows the nearest.
const std::vector<Duration>& IdleAfterOptions();
Duration NearestIdleAfterOption(Duration d);

// The text normalisers: the stored text of what the matching parser in choices.h reads.
std::string NormalizeTriggerAction(std::string_view s);
std::string NormalizeHotCorner(std::string_view s);
std::string NormalizeHotCornerModifier(std::string_view s);
std::string NormalizeEdgePulseSide(std::string_view s);
std::string NormalizeBreakReminderStyle(std::string_view s);

std::pair<std::string, std::string> NormalizeHotkeyConfig(std::string_view shortcut, std::string_view action);
std::tuple<std::string, std::string, std::string> NormalizeHotCornerConfig(std::string_view corner,
                                                                           std::string_view action,
                                                                           std::string_view modifier);
std::tuple<bool, std::string, std::int64_t> NormalizeEdgePulseConfig(bool enabled, std::string_view side,
                                                                     std::int64_t offsetY);

// Leading and trailing white space removed, as the text normalisers and the shortcut need.
using text::TrimSpace;

}  // namespace vantrel::config
