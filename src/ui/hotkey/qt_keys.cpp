/*
 * Converts Qt key events into the recorder's Modifiers and Key values. ModifiersOf tests four Qt
 * modifier flags and ORs in the matching bits. KeyOf maps the key code through ranges and a table.
 * It then uses the keypad flag to turn keypad keys into Other, except those that are the same keys
 * as their main-row twins.
 */
#include "ui/hotkey/qt_keys.h"

namespace vantrel::hotkey {

Modifiers ModifiersOf(Qt::KeyboardModifiers mods) {
    Modifiers held = ModNone;
    if (mods & Qt::ControlModifier) held |= ModCtrl;
    // On Windows, Qt reports the Windows key as MetaModifier.
    if (mods & Qt::MetaModifier) held |= ModWin;
    if (mods & Qt::AltModifier) held |= ModAlt;
    if (mods & Qt::ShiftModifier) held |= ModShift;
    return held;
}

namespace {

Key keyOf(int qtKey) {
    // These ranges rely on Qt's codes and Key's members running consecutively in the same order.
    // Example: Qt::Key_C is Key_A + 2, so it maps to Key::A + 2.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (qtKey - Qt::Key_F1));
    switch (qtKey) {
        // Shifted symbols fold back to their unshifted key as on a US layout; for example,
        // Key_Underscore from Shift+minus records as Minus.
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Enter;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return Key::Tab;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return Key::Minus;
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            return Key::Equals;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return Key::Comma;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            return Key::Period;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            return Key::Slash;
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            return Key::Semicolon;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
            return Key::Apostrophe;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft:
            return Key::LeftBracket;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight:
            return Key::RightBracket;
        case Qt::Key_Backslash:
        case Qt::Key_Bar:
            return Key::Backslash;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            return Key::Grave;
        // Shift+1 through Shift+0 give these symbols on a US layout; each one maps back to its
        // digit.
        case Qt::Key_Exclam:
            return Key::Digit1;
        case Qt::Key_At:
            return Key::Digit2;
        case Qt::Key_NumberSign:
            return Key::Digit3;
        case Qt::Key_Dollar:
            return Key::Digit4;
        case Qt::Key_Percent:
            return Key::Digit5;
        case Qt::Key_AsciiCircum:
            return Key::Digit6;
        case Qt::Key_Ampersand:
            return Key::Digit7;
        case Qt::Key_Asterisk:
            return Key::Digit8;
        case Qt::Key_ParenLeft:
            return Key::Digit9;
        case Qt::Key_ParenRight:
            return Key::Digit0;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Backspace:
            return Key::Backspace;
        case Qt::Key_Delete:
            return Key::Delete;
        // Any code not listed here becomes Other, for example F13 and above or media keys.
        default:
            return Key::Other;
    }
}

}  // namespace

Key KeyOf(int qtKey, Qt::KeyboardModifiers mods) {
    const Key key = keyOf(qtKey);
    if (!(mods & Qt::KeypadModifier)) return key;
    // Keypad Enter, Delete and every Key member from Left to PageDown in Key's order keep their
    // key. Example: keypad 5 first maps to Digit5 and then becomes Other, while keypad Enter stays
    // Enter.
    const bool sameKey = key == Key::Enter || (key >= Key::Left && key <= Key::PageDown) ||
                         key == Key::Delete || key == Key::Other;
    return sameKey ? key : Key::Other;
}

}  // namespace vantrel::hotkey
