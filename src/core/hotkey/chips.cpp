#include "core/hotkey/chips.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "core/i18n/translate.h"
#include "core/text/trim_space.h"

namespace vantrel::hotkey {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool oneOf(const std::string& s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

// Only ASCII is upper-cased: a lone non-ASCII byte is part of a longer character and a
// multi-byte character is longer than one byte, so both stay as written.
std::string upperOne(std::string_view part) {
    if (part.size() != 1) return std::string(part);
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(part[0]))));
}

}  // namespace

std::string hotkeyKeyDisplay(std::string_view part) {
    return upperOne(part);
}

std::string hotkeyKeyTooltip(std::string_view part) {
    const std::string name = lower(part);
    if (oneOf(name, {"del", "delete"})) return i18n::T("settings.hotkey.tip.delete");
    if (oneOf(name, {"esc", "escape"})) return i18n::T("settings.hotkey.tip.escape");
    if (name == "tab") return i18n::T("settings.hotkey.tip.tab");
    if (oneOf(name, {"enter", "return"})) return i18n::T("settings.hotkey.tip.enter");
    if (name == "space") return i18n::T("settings.hotkey.tip.space");
    if (name == "backspace") return i18n::T("settings.hotkey.tip.backspace");
    return upperOne(part);
}

std::vector<HotkeyChip> hotkeyDisplayChips(std::string_view accelerator) {
    const std::string text = text::TrimSpace(accelerator);
    std::vector<HotkeyChip> chips;
    if (text.empty()) return chips;

    std::vector<std::string_view> parts;
    std::string_view rest = text;
    for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos; rest.remove_prefix(plus + 1))
        parts.push_back(rest.substr(0, plus));
    parts.push_back(rest);

    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string part = text::TrimSpace(parts[i]);
        if (part.empty()) continue;
        const std::string name = lower(part);
        if (oneOf(name, {"cmdorctrl", "cmd", "command", "ctrl", "control"})) {
            chips.push_back({"Ctrl", i18n::T("settings.hotkey.tip.ctrl")});
        } else if (oneOf(name, {"super", "win", "meta"})) {
            chips.push_back({"Win", i18n::T("settings.hotkey.tip.win")});
        } else if (oneOf(name, {"alt", "option", "opt"})) {
            chips.push_back({"Alt", i18n::T("settings.hotkey.tip.alt")});
        } else if (name == "shift") {
            chips.push_back({"Shift", i18n::T("settings.hotkey.tip.shift")});
        } else if (i + 1 == parts.size()) {
            chips.push_back({hotkeyKeyDisplay(part), hotkeyKeyTooltip(part)});
        } else {
            chips.push_back({part, part});
        }
    }
    return chips;
}

std::string hotkeyRecordButtonTooltip(bool recording, std::string_view accelerator) {
    if (recording) return i18n::T("settings.hotkey.recording");
    const std::vector<HotkeyChip> chips = hotkeyDisplayChips(accelerator);
    if (chips.empty()) return i18n::T("settings.hotkey.unset");
    std::string tip;
    for (const HotkeyChip& chip : chips) {
        if (!tip.empty()) tip += " + ";
        tip += chip.Tip;
    }
    return tip;
}

}  // namespace vantrel::hotkey
