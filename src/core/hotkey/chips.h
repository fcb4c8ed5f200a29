// How a stored shortcut is shown: one chip per key, each with a tooltip in the current
// language. Works on any text config.toml may hold, hand-written ones ("alt+f5", "meta+k")
// included, not only on what the recorder produces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::hotkey {

struct HotkeyChip {
    std::string Label;  // on the chip: "Ctrl", "Shift", "B"
    std::string Tip;    // its tooltip: "Control", "Shift", "B"
    bool operator==(const HotkeyChip&) const = default;
};

// The chips of an accelerator text, in its order; none for an empty or blank text. Every
// spelling of a modifier shows the one chip of that modifier; the last part is the key.
std::vector<HotkeyChip> hotkeyDisplayChips(std::string_view accelerator);

// A one-character key upper-cased ("k" → "K"); a longer name as written ("f5").
std::string hotkeyKeyDisplay(std::string_view part);

// The spoken name of a key: the catalog's for Delete, Escape, Tab, Enter, Space and
// Backspace; otherwise as hotkeyKeyDisplay shows it.
std::string hotkeyKeyTooltip(std::string_view part);

// The record control's tooltip and accessible name: the prompt while recording, the chips'
// tips joined with " + " for a stored shortcut, else the invitation to record one.
std::string hotkeyRecordButtonTooltip(bool recording, std::string_view accelerator);

}  // namespace vantrel::hotkey
