#include "core/i18n/option_labels.h"

#include <array>
#include <cstddef>
#include <utility>

#include "core/config/choices.h"
#include "core/config/duration_text.h"
#include "core/config/options.h"
#include "core/i18n/locale.h"
#include "core/i18n/translate.h"

namespace vantrel::i18n {
namespace {

template <typename Value>
struct Row {
    Value value;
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

// Following the system first, then each language by its config name.
constexpr std::array<std::string_view, kLanguages.size() + 1> languageValues = [] {
    std::array<std::string_view, kLanguages.size() + 1> values{""};
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        values[i + 1] = kLanguages[i].ConfigName;
    return values;
}();

constexpr std::array<Row<config::ReminderStyle>, 2> styleKeys{{
    {config::ReminderStyle::Notification, "settings.break_reminder.notification"},
    {config::ReminderStyle::Fullscreen, "settings.break_reminder.fullscreen"},
}};
constexpr std::array<Row<config::Action>, 3> actionKeys{{
    {config::Action::Toggle, "settings.trigger_action.toggle"},
    {config::Action::Break, "settings.trigger_action.rest"},
    {config::Action::Focus, "settings.trigger_action.focus"},
}};
constexpr std::array<Row<config::Corner>, 5> cornerKeys{{
    {config::Corner::Off, "settings.hot_corner.off"},
    {config::Corner::TopLeft, "settings.hot_corner.top_left"},
    {config::Corner::TopRight, "settings.hot_corner.top_right"},
    {config::Corner::BottomLeft, "settings.hot_corner.bottom_left"},
    {config::Corner::BottomRight, "settings.hot_corner.bottom_right"},
}};
constexpr std::array<Row<config::CornerModifier>, 4> modifierKeys{{
    {config::CornerModifier::Off, "settings.hot_corner_modifier.off"},
    {config::CornerModifier::CmdOrCtrl, "settings.hot_corner_modifier.ctrl"},
    {config::CornerModifier::Shift, "settings.hot_corner_modifier.shift"},
    {config::CornerModifier::Alt, "settings.hot_corner_modifier.alt"},
}};

template <std::size_t N>
std::string minuteLabel(const std::array<std::pair<long long, std::string_view>, N>& keys, Duration d) {
    const long long minutes = d / 1min;  // integer division truncates towards zero
    for (const auto& [rowMinutes, key] : keys) {
        if (rowMinutes == minutes) return T(key);
    }
    return config::FormatDuration(d);
}

// A number outside the enum shows the first row, the default.
template <typename Value, std::size_t N>
std::string rowLabel(const std::array<Row<Value>, N>& rows, Value value) {
    for (const Row<Value>& row : rows) {
        if (row.value == value) return T(row.key);
    }
    return T(rows.front().key);
}

template <typename Value, std::size_t N>
std::vector<std::string> labelsOf(const std::array<Value, N>& values, std::string (*name)(Value)) {
    std::vector<std::string> labels;
    labels.reserve(N);
    for (Value value : values)
        labels.push_back(name(value));
    return labels;
}

// The stored texts of a choice's values, in their list order.
template <typename Value, std::size_t N>
std::array<std::string_view, N> textsOf(const std::array<Value, N>& values, std::string_view (*text)(Value)) {
    std::array<std::string_view, N> texts;
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = text(values[i]);
    return texts;
}

using DisplayName = std::string (*)(std::string_view);

// Byte-for-byte against the labels of this moment's locale.
std::optional<std::string> valueOf(std::span<const std::string_view> values, DisplayName name,
                                   std::string_view label) {
    for (std::string_view value : values) {
        if (name(value) == label) return std::string(value);
    }
    return std::nullopt;
}

}  // namespace

std::string FocusTargetDisplayName(Duration d) {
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
    static const std::array texts = textsOf(config::kReminderStyles, config::ReminderStyleText);
    return texts;
}
std::span<const std::string_view> TriggerActionValues() {
    static const std::array texts = textsOf(config::kActions, config::ActionText);
    return texts;
}
std::span<const std::string_view> HotCornerValues() {
    static const std::array texts = textsOf(config::kCorners, config::CornerText);
    return texts;
}
std::span<const std::string_view> HotCornerModifierValues() {
    static const std::array texts = textsOf(config::kCornerModifiers, config::CornerModifierText);
    return texts;
}

std::string LanguageOptionLabel(std::string_view language) {
    if (std::optional<Locale> locale = LocaleOfConfigName(language)) return T(LanguageOf(*locale).LabelKey);
    return T("settings.language.system");
}
std::vector<std::string> LanguageSelectLabels() {
    return labelsOf(languageValues, LanguageOptionLabel);
}
std::optional<std::string> LanguageFromSelectLabel(std::string_view label) {
    return valueOf(languageValues, LanguageOptionLabel, label);
}

std::string BreakReminderStyleDisplayName(config::ReminderStyle style) {
    return rowLabel(styleKeys, style);
}
std::string BreakReminderStyleDisplayName(std::string_view style) {
    return BreakReminderStyleDisplayName(config::ParseReminderStyle(style));
}
std::string BreakReminderStyleOptionLabel(std::string_view style) {
    return BreakReminderStyleDisplayName(style);
}
std::vector<std::string> BreakReminderStyleSelectLabels() {
    return labelsOf(config::kReminderStyles, BreakReminderStyleDisplayName);
}
std::optional<std::string> BreakReminderStyleFromSelectLabel(std::string_view label) {
    return valueOf(BreakReminderStyleValues(), BreakReminderStyleDisplayName, label);
}

std::string TriggerActionDisplayName(config::Action action) {
    return rowLabel(actionKeys, action);
}
std::string TriggerActionDisplayName(std::string_view action) {
    return TriggerActionDisplayName(config::ParseAction(action));
}
std::string TriggerActionOptionLabel(std::string_view action) {
    return TriggerActionDisplayName(action);
}
std::vector<std::string> TriggerActionSelectLabels() {
    return labelsOf(config::kActions, TriggerActionDisplayName);
}
std::optional<std::string> TriggerActionFromSelectLabel(std::string_view label) {
    return valueOf(TriggerActionValues(), TriggerActionDisplayName, label);
}

std::string HotCornerDisplayName(config::Corner corner) {
    return rowLabel(cornerKeys, corner);
}
std::string HotCornerDisplayName(std::string_view corner) {
    return HotCornerDisplayName(config::ParseCorner(corner));
}
std::string HotCornerOptionLabel(std::string_view corner) {
    return HotCornerDisplayName(corner);
}
std::vector<std::string> HotCornerSelectLabels() {
    return labelsOf(config::kCorners, HotCornerDisplayName);
}
std::optional<std::string> HotCornerFromSelectLabel(std::string_view label) {
    return valueOf(HotCornerValues(), HotCornerDisplayName, label);
}

std::string HotCornerModifierDisplayName(config::CornerModifier modifier) {
    return rowLabel(modifierKeys, modifier);
}
std::string HotCornerModifierDisplayName(std::string_view modifier) {
    return HotCornerModifierDisplayName(config::ParseCornerModifier(modifier));
}
std::string HotCornerModifierOptionLabel(std::string_view modifier) {
    return HotCornerModifierDisplayName(modifier);
}
std::vector<std::string> HotCornerModifierSelectLabels() {
    return labelsOf(config::kCornerModifiers, HotCornerModifierDisplayName);
}
std::optional<std::string> HotCornerModifierFromSelectLabel(std::string_view label) {
    return valueOf(HotCornerModifierValues(), HotCornerModifierDisplayName, label);
}

}  // namespace vantrel::i18n
