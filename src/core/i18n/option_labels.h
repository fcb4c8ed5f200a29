// The localised labels of every selectable option, and the reverse look-up from a label
// back to the text config.toml stores. Every label is looked up in the current locale on
// each call and never cached, so a label is only valid in the locale it was made in: a
// list of labels and its reverse look-up must come from the same one. The program's own
// selects and menus carry the value beside the label and never look a label up.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/choices.h"
#include "core/time/instant.h"

namespace vantrel::i18n {

// Durations: the row of the whole minutes (truncated towards zero); a minute count
// without a row shows the duration text of config.toml ("45m0s").
std::string FocusTargetDisplayName(Duration d);
std::string RepeatNotifyDisplayName(Duration d);
// The unlock option equal in whole milliseconds (negative counts as 0), else the 0.2 s one.
std::string FullscreenUnlockDisplayName(Duration d);

// The stored texts of the values each select offers, in the order it lists them (for
// the choices, the order of their lists in choices.h).
std::span<const std::string_view> LanguageConfigValues();  // "", then each language's config name
std::span<const std::string_view> BreakReminderStyleValues();
std::span<const std::string_view> TriggerActionValues();
std::span<const std::string_view> HotCornerValues();
std::span<const std::string_view> HotCornerModifierValues();

// Exactly a language's config name ("en_US", "zh_CN") names it; any other text follows the system.
std::string LanguageOptionLabel(std::string_view language);
std::vector<std::string> LanguageSelectLabels();
std::optional<std::string> LanguageFromSelectLabel(std::string_view label);

// A text is parsed as config.toml's reader does before it is labelled.
std::string BreakReminderStyleDisplayName(config::ReminderStyle style);
std::string BreakReminderStyleDisplayName(std::string_view style);
std::string BreakReminderStyleOptionLabel(std::string_view style);
std::vector<std::string> BreakReminderStyleSelectLabels();
std::optional<std::string> BreakReminderStyleFromSelectLabel(std::string_view label);

std::string TriggerActionDisplayName(config::Action action);
std::string TriggerActionDisplayName(std::string_view action);
std::string TriggerActionOptionLabel(std::string_view action);
std::vector<std::string> TriggerActionSelectLabels();
std::optional<std::string> TriggerActionFromSelectLabel(std::string_view label);

std::string HotCornerDisplayName(config::Corner corner);
std::string HotCornerDisplayName(std::string_view corner);
std::string HotCornerOptionLabel(std::string_view corner);
std::vector<std::string> HotCornerSelectLabels();
std::optional<std::string> HotCornerFromSelectLabel(std::string_view label);

// "cmdorctrl" shows the Ctrl label: this program runs where that key is Ctrl.
std::string HotCornerModifierDisplayName(config::CornerModifier modifier);
std::string HotCornerModifierDisplayName(std::string_view modifier);
std::string HotCornerModifierOptionLabel(std::string_view modifier);
std::vector<std::string> HotCornerModifierSelectLabels();
std::optional<std::string> HotCornerModifierFromSelectLabel(std::string_view label);

}  // namespace vantrel::i18n
