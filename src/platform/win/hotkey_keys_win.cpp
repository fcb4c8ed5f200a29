#include "platform/win/hotkey_keys_win.h"

#include <windows.h>

namespace vantrel::platform {
namespace {

using hotkey::Key;

unsigned virtualKeyOf(Key key) {
    const auto index = static_cast<unsigned>(key);
    if (key >= Key::A && key <= Key::Z) return 'A' + (index - static_cast<unsigned>(Key::A));
    if (key >= Key::Digit0 && key <= Key::Digit9) return '0' + (index - static_cast<unsigned>(Key::Digit0));
    if (key >= Key::F1 && key <= Key::F12) return VK_F1 + (index - static_cast<unsigned>(Key::F1));
    switch (key) {
        case Key::Enter:
            return VK_RETURN;
        case Key::Tab:
            return VK_TAB;
        case Key::Space:
            return VK_SPACE;
        case Key::Home:
            return VK_HOME;
        case Key::End:
            return VK_END;
        case Key::PageUp:
            return VK_PRIOR;
        case Key::PageDown:
            return VK_NEXT;
        case Key::Left:
            return VK_LEFT;
        case Key::Right:
            return VK_RIGHT;
        case Key::Up:
            return VK_UP;
        case Key::Down:
            return VK_DOWN;
        case Key::Minus:
            return VK_OEM_MINUS;
        case Key::Equals:
            return VK_OEM_PLUS;
        case Key::Comma:
            return VK_OEM_COMMA;
        case Key::Period:
            return VK_OEM_PERIOD;
        case Key::Slash:
            return VK_OEM_2;
        case Key::Semicolon:
            return VK_OEM_1;
        case Key::Apostrophe:
            return VK_OEM_7;
        case Key::LeftBracket:
            return VK_OEM_4;
        case Key::RightBracket:
            return VK_OEM_6;
        case Key::Backslash:
            return VK_OEM_5;
        case Key::Grave:
            return VK_OEM_3;
        case Key::Escape:
            return VK_ESCAPE;
        case Key::Delete:
            return VK_DELETE;
        case Key::Backspace:
            return VK_BACK;
        case Key::Insert:
            return VK_INSERT;
        default:
            return 0;  // the ranges above
    }
}

}  // namespace

Win32Hotkey ToWin32Hotkey(const hotkey::Accelerator& accelerator) {
    // A held hotkey would otherwise fire again at the keyboard's repeat rate.
    unsigned modifiers = MOD_NOREPEAT;
    if (accelerator.modifiers & hotkey::ModCtrl) modifiers |= MOD_CONTROL;
    if (accelerator.modifiers & hotkey::ModShift) modifiers |= MOD_SHIFT;
    if (accelerator.modifiers & hotkey::ModAlt) modifiers |= MOD_ALT;
    if (accelerator.modifiers & hotkey::ModWin) modifiers |= MOD_WIN;
    return {modifiers, virtualKeyOf(accelerator.key)};
}

}  // namespace vantrel::platform
