// The preferences that are one of a few named choices. Each is read from its stored text
// once, by its Parse function, and written back by its Text function; the rest of the
// program only ever sees the enum.
#pragma once

#include <array>
#include <string_view>

namespace vantrel::config {

enum class ReminderStyle { Notification, Fullscreen };

// What a trigger (the global hotkey or the hot corner) does; the numbers are part of the
// trigger interface.
enum class Action { Toggle = 0, Break = 1, Focus = 2 };

enum class Corner { Off, TopLeft, TopRight, BottomLeft, BottomRight };

// "CmdOrCtrl" is Ctrl wherever this program runs.
enum class CornerModifier { Off, CmdOrCtrl, Shift, Alt };

enum class EdgeSide { Left, Right };

// Every value of each choice, in the order selects and menus list them.
inline constexpr std::array kReminderStyles{ReminderStyle::Notification, ReminderStyle::Fullscreen};
inline constexpr std::array kActions{Action::Toggle, Action::Break, Action::Focus};
inline constexpr std::array kCorners{Corner::Off, Corner::TopLeft, Corner::TopRight, Corner::BottomLeft,
                                     Corner::BottomRight};
inline constexpr std::array kCornerModifiers{CornerModifier::Off, CornerModifier::CmdOrCtrl,
                                             CornerModifier::Shift, CornerModifier::Alt};

// Exactly "fullscreen" is the full-screen prompt; any other text, "" and " fullscreen"
// included, a notification.
ReminderStyle ParseReminderStyle(std::string_view text);
// The parsers below first trim white space and lower-case the text.
// "rest" and "focus"; anything else toggles.
Action ParseAction(std::string_view text);
// "top_left", "top_right", "bottom_left", "bottom_right"; anything else is off.
Corner ParseCorner(std::string_view text);
// "alt", "opt", "option" → Alt; "cmd", "ctrl", "command", "control", "cmdorctrl" → CmdOrCtrl;
// "shift" → Shift; anything else ("meta" and "win" included) is off.
CornerModifier ParseCornerModifier(std::string_view text);
// "left"; anything else is the right side.
EdgeSide ParseEdgeSide(std::string_view text);

// The text config.toml stores for each value; a number outside the enum gives the
// default's text.
std::string_view ReminderStyleText(ReminderStyle style);
std::string_view ActionText(Action action);
std::string_view CornerText(Corner corner);
std::string_view CornerModifierText(CornerModifier modifier);
std::string_view EdgeSideText(EdgeSide side);

}  // namespace vantrel::config
