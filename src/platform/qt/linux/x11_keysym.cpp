#include "platform/qt/linux/x11_keysym.h"

#include <X11/keysym.h>

namespace vantrel::platform {

std::uint32_t KeysymOf(hotkey::Key key) {
    using hotkey::Key;
    const auto index = static_cast<std::uint32_t>(key);
    if (key >= Key::A && key <= Key::Z) return XK_a + (index - static_cast<std::uint32_t>(Key::A));
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return XK_0 + (index - static_cast<std::uint32_t>(Key::Digit0));
    if (key >= Key::F1 && key <= Key::F12) return XK_F1 + (index - static_cast<std::uint32_t>(Key::F1));
    switch (key) {
        case Key::Enter:
            return XK_Return;
        case Key::Tab:
            return XK_Tab;
        case Key::Space:
            return XK_space;
        case Key::Home:
            return XK_Home;
        case Key::End:
            return XK_End;
        case Key::PageUp:
            return XK_Prior;
        case Key::PageDown:
            return XK_Next;
        case Key::Left:
            return XK_Left;
        case Key::Right:
            return XK_Right;
        case Key::Up:
            return XK_Up;
        case Key::Down:
            return XK_Down;
        case Key::Minus:
            return XK_minus;
        case Key::Equals:
            return XK_equal;
        case Key::Comma:
            return XK_comma;
        case Key::Period:
            return XK_period;
        case Key::Slash:
            return XK_slash;
        case Key::Semicolon:
            return XK_semicolon;
        case Key::Apostrophe:
            return XK_apostrophe;
        case Key::LeftBracket:
            return XK_bracketleft;
        case Key::RightBracket:
            return XK_bracketright;
        case Key::Backslash:
            return XK_backslash;
        case Key::Grave:
            return XK_grave;
        case Key::Escape:
            return XK_Escape;
        case Key::Delete:
            return XK_Delete;
        case Key::Backspace:
            return XK_BackSpace;
        case Key::Insert:
            return XK_Insert;
        default:
            return XK_VoidSymbol;  // the ranges above
    }
}

}  // namespace vantrel::platform
