#include "core/config/choices.h"

#include <string>

#include "core/config/options.h"

namespace vantrel::config {
namespace {

std::string lowerTrim(std::string_view s) {
    std::string out = TrimSpace(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

ReminderStyle ParseReminderStyle(std::string_view text) {
    return text == "fullscreen" ? ReminderStyle::Fullscreen : ReminderStyle::Notification;
}

Action ParseAction(std::string_view text) {
    const std::string v = lowerTrim(text);
    if (v == "rest") return Action::Break;
    if (v == "focus") return Action::Focus;
    return Action::Toggle;
}

Corner ParseCorner(std::string_view text) {
    const std::string v = lowerTrim(text);
    if (v == "top_left") return Corner::TopLeft;
    if (v == "top_right") return Corner::TopRight;
    if (v == "bottom_left") return Corner::BottomLeft;
    if (v == "bottom_right") return Corner::BottomRight;
    return Corner::Off;
}

CornerModifier ParseCornerModifier(std::string_view text) {
    const std::string v = lowerTrim(text);
    if (v == "alt" || v == "opt" || v == "option") return CornerModifier::Alt;
    if (v == "cmd" || v == "ctrl" || v == "command" || v == "control" || v == "cmdorctrl") {
        return CornerModifier::CmdOrCtrl;
    }
    if (v == "shift") return CornerModifier::Shift;
    return CornerModifier::Off;
}

EdgeSide ParseEdgeSide(std::string_view text) {
    return lowerTrim(text) == "left" ? EdgeSide::Left : EdgeSide::Right;
}

std::string_view ReminderStyleText(ReminderStyle style) {
    return style == ReminderStyle::Fullscreen ? "fullscreen" : "notification";
}

std::string_view ActionText(Action action) {
    switch (action) {
        case Action::Break:
            return "rest";
        case Action::Focus:
            return "focus";
        case Action::Toggle:
            break;
    }
    return "toggle";
}

std::string_view CornerText(Corner corner) {
    switch (corner) {
        case Corner::TopLeft:
            return "top_left";
        case Corner::TopRight:
            return "top_right";
        case Corner::BottomLeft:
            return "bottom_left";
        case Corner::BottomRight:
            return "bottom_right";
        case Corner::Off:
            break;
    }
    return "off";
}

std::string_view CornerModifierText(CornerModifier modifier) {
    switch (modifier) {
        case CornerModifier::CmdOrCtrl:
            return "cmdorctrl";
        case CornerModifier::Shift:
            return "shift";
        case CornerModifier::Alt:
            return "alt";
        case CornerModifier::Off:
            break;
    }
    return "off";
}

std::string_view EdgeSideText(EdgeSide side) {
    return side == EdgeSide::Left ? "left" : "right";
}

}  // namespace vantrel::config
