#include "core/i18n/option_labels.h"

#include <array>
#include <utility>

#include "core/config/duration_text.h"
#include "core/config/options.h"
#include "core/i18n/translate.h"

namespace vantrel::i18n {
namespace {

struct Row {
    std::string_view value;
    std::string_view key;
};

constexpr std::array<std::pair<long long, std::string_view>, 10> workTargetKeys{{
    {2, "target.2m"},
    {10, "target.10m"},
    {15, "target.15m"},
    {20, "target.20m"},
    {25, "target.25m"},
    {30, "target.30m"},
    {40, "target.40m"},
    {50, "target.50m"},
    {60, "target.60m"},
    {90, "target.90m"},
}};

constexpr std::array<std::pair<long long, std::string_view>, 6> repeatKeys{{
    {1, "repeat.1m"},
    {2, "repeat.2m"},
    {5, "repeat.5m"},
    {10, "repeat.10m"},
    {15, "repeat.15m"},
    {20, "repeat.20m"},
}};

constexpr std::array<std::string_view, 3> languageValues{"", "en_US", "zh_CN"};
constexpr std::array<std::string_view, 2> styleValues{"notification", "fullscreen"};
constexpr std::array<std::string_view, 3> actionValues{"toggle", "rest", "focus"};
constexpr std::array<std::string_view, 5> cornerValues{"off", "top_left", "top_right", "bottom_left",
                                                       "bottom_right"};
constexpr std::array<std::string_view, 4> modifierValues{"off", "cmdorctrl", "shift", "alt"};

constexpr std::array<Row, 3> actionKeys{{
    {"toggle", "settings.trigger_action.toggle"},
    {"rest", "settings.trigger_action.rest"},
    {"focus", "settings.trigger_action.focus"},
}};
constexpr std::array<Row, 5> cornerKeys{{
    {"off", "settings.hot_corner.off"},
    {"top_left", "settings.hot_corner.top_left"},
    {"top_right", "settings.hot_corner.top_right"},
    {"bottom_left", "settings.hot_corner.bottom_left"},
    {"bottom_right", "settings.hot_corner.bottom_right"},
}};
constexpr std::array<Row, 4> modifierKeys{{
    {"off", "settings.hot_corner_modifier.off"},
    {"cmdorctrl", "settings.hot_corner_modifier.ctrl"},
    {"shift", "settings.hot_corner_modifier.shift"},
    {"alt", "settings.hot_corner_modifier.alt"},
}};

template <std::size_t N>
std::string minuteLabel(const std::array<std::pair<long long, std::string_view>, N>& keys, Duration d) {
    const long long minutes = d / 1min;  // integer division truncates towards zero
    for (const auto& [rowMinutes, key] : keys) {
        if (rowMinutes == minutes) return T(key);
    }
    return config::FormatDuration(d);
}

// The caller has normalised the value, so it always has a row.
template <std::size_t N>
std::string rowLabel(const std::array<Row, N>& rows, std::string_view value) {
    for (const Row& row : rows) {
        if (row.value == value) return T(row.key);
    }
    return T(rows.front().key);
}

using DisplayName = std::string (*)(std::string_view);

std::vector<std::string> labelsOf(std::span<const std::string_view> values, DisplayName name) {
    std::vector<std::string> labels;
    labels.reserve(values.size());
    for (std::string_view value : values)
        labels.push_back(name(value));
    return labels;
}

// Byte-for-byte against the labels of this moment's locale.
std::optional<std::string> valueOf(std::span<const std::string_view> values, DisplayName name,
                                   std::string_view label) {
    for (std::string_view value : values) {
        if (name(value) == label) return std::string(value);
    }
    return std::nullopt;
}

}  // namespace

std::string WorkTargetDisplayName(Duration d) {
    return minuteLabel(workTargetKeys, d);
}

std::string RepeatNotifyDisplayName(Duration d) {
    return minuteLabel(repeatKeys, d);
}

std::string FullscreenUnlockDisplayName(Duration d) {
    const Duration option = config::NormalizeFullscreenUnlock(d);
    if (option == Duration::zero()) return T("settings.fullscreen_unlock.off");
    // From whole milliseconds, so 200 ms is the double nearest 0.2 and prints as "0.2".
    const double seconds =
        static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(option).count()) / 1000.0;
    return Tf("settings.fullscreen_unlock.seconds", seconds);
}

std::span<const std::string_view> LanguageConfigValues() {
    return languageValues;
}
std::span<const std::string_view> BreakReminderStyleValues() {
    return styleValues;
}
std::span<const std::string_view> TriggerActionValues() {
    return actionValues;
}
std::span<const std::string_view> HotCornerValues() {
    return cornerValues;
}
std::span<const std::string_view> HotCornerModifierValues() {
    return modifierValues;
}

std::string LanguageOptionLabel(std::string_view language) {
    if (language == "en_US") return T("settings.language.en");
    if (language == "zh_CN") return T("settings.language.zh");
    return T("settings.language.system");
}
std::vector<std::string> LanguageSelectLabels() {
    return labelsOf(languageValues, LanguageOptionLabel);
}
std::optional<std::string> LanguageFromSelectLabel(std::string_view label) {
    return valueOf(languageValues, LanguageOptionLabel, label);
}

std::string BreakReminderStyleDisplayName(std::string_view style) {
    return config::NormalizeBreakReminderStyle(style) == "fullscreen"
               ? T("settings.break_reminder.fullscreen")
               : T("settings.break_reminder.notification");
}
std::string BreakReminderStyleOptionLabel(std::string_view style) {
    return BreakReminderStyleDisplayName(style);
}
std::vector<std::string> BreakReminderStyleSelectLabels() {
    return labelsOf(styleValues, BreakReminderStyleDisplayName);
}
std::optional<std::string> BreakReminderStyleFromSelectLabel(std::string_view label) {
    return valueOf(styleValues, BreakReminderStyleDisplayName, label);
}

std::string TriggerActionDisplayName(std::string_view action) {
    return rowLabel(actionKeys, config::NormalizeTriggerAction(action));
}
std::string TriggerActionOptionLabel(std::string_view action) {
    return TriggerActionDisplayName(action);
}
std::vector<std::string> TriggerActionSelectLabels() {
    return labelsOf(actionValues, TriggerActionDisplayName);
}
std::optional<std::string> TriggerActionFromSelectLabel(std::string_view label) {
    return valueOf(actionValues, TriggerActionDisplayName, label);
}

std::string HotCornerDisplayName(std::string_view corner) {
    return rowLabel(cornerKeys, config::NormalizeHotCorner(corner));
}
std::string HotCornerOptionLabel(std::string_view corner) {
    return HotCornerDisplayName(corner);
}
std::vector<std::string> HotCornerSelectLabels() {
    return labelsOf(cornerValues, HotCornerDisplayName);
}
std::optional<std::string> HotCornerFromSelectLabel(std::string_view label) {
    return valueOf(cornerValues, HotCornerDisplayName, label);
}

std::string HotCornerModifierDisplayName(std::string_view modifier) {
    return rowLabel(modifierKeys, config::NormalizeHotCornerModifier(modifier));
}
std::string HotCornerModifierOptionLabel(std::string_view modifier) {
    return HotCornerModifierDisplayName(modifier);
}
std::vector<std::string> HotCornerModifierSelectLabels() {
    return labelsOf(modifierValues, HotCornerModifierDisplayName);
}
std::optional<std::string> HotCornerModifierFromSelectLabel(std::string_view label) {
    return valueOf(modifierValues, HotCornerModifierDisplayName, label);
}

}  // namespace vantrel::i18n
