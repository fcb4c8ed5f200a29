// Global shortcuts on X11: passive key grabs on every root window, made on Qt's own X
// connection, so that presses arrive through Qt's event reader and a native event filter
// takes them on the main thread. Each key is grabbed also with NumLock and CapsLock on,
// which the server would otherwise count as modifiers that make the combination differ.
#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <vector>

#include "core/hotkey/parse_accelerator.h"
#include "core/hotkey/shortcut_service.h"
#include "platform/qt/linux/x11_key_repeat.h"
#include "platform/qt/linux/x11_keymap.h"
#include "platform/qt/press_poster.h"

namespace vantrel::platform {

class X11Shortcuts final : public hotkey::ShortcutService, public QAbstractNativeEventFilter {
public:
    // connection is Qt's (QNativeInterface::QX11Application); the filter is installed on
    // the application here. Destroy before the QGuiApplication, which owns the connection.
    explicit X11Shortcuts(xcb_connection_t* connection);
    ~X11Shortcuts() override;

    // The key is looked up in the keyboard mapping of the moment. Every grab is a checked
    // request, so a combination another client has grabbed comes back as an error (X11's
    // BadAccess) instead of a line that Qt prints; the grabs already made are then undone.
    Error Register(const std::string& accelerator, std::function<void()> onPress) override;
    void UnregisterAll() override;

    // Takes the key presses and releases of the grabbed combinations; a press runs its
    // onPress (posted to the main loop) unless it is a held key's auto-repeat.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        xcb_window_t root;
        xcb_keycode_t keycode;
        std::uint16_t modifiers;
    };
    struct Shortcut {
        std::vector<xcb_keycode_t> keycodes;  // every key that gives the symbol
        std::uint16_t modifiers;              // held exactly, lock bits aside
        std::uint16_t locks;                  // CapsLock and NumLock: ignored in a press
        std::function<void()> onPress;
    };

    // What to grab for the accelerator on this keymap; no keycodes when no key gives it.
    static Shortcut shortcutFor(const hotkey::Accelerator& accelerator, const X11Keymap& keymap);
    // Grabs the shortcut on every root, with every lock variant; all or none.
    Result<std::vector<Grab>> grab(const Shortcut& shortcut);
    const Shortcut* match(const xcb_key_press_event_t& event) const;
    bool isRoot(xcb_window_t window) const;
    // Checked ungrabs; a grab the server did not release is logged.
    void ungrab(const std::vector<Grab>& these);

    xcb_connection_t* connection;
    std::vector<xcb_window_t> roots;
    std::vector<Shortcut> shortcuts;
    std::vector<Grab> grabs;
    X11KeyRepeat repeats;
    PressPoster poster;
};

}  // namespace vantrel::platform
