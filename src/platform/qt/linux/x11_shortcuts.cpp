#include "platform/qt/linux/x11_shortcuts.h"

#include <X11/keysym.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/hotkey/parse_accelerator.h"
#include "core/log/log.h"
#include "platform/qt/linux/x11_keymap.h"
#include "platform/qt/linux/x11_keysym.h"

namespace vantrel::platform {
namespace {

// Shift, Lock, Control and Mod1 to Mod5: the bits of a key event's state that are
// modifiers, as opposed to pointer buttons and the XKB group.
constexpr std::uint16_t kModifierBits = 0xff;
constexpr std::uint8_t kBadAccess = 10;

// The modifier bit of the first of these keysyms that some modifier carries, else fallback.
std::uint16_t modifierOf(const X11Keymap& keymap, std::initializer_list<xcb_keysym_t> keysyms,
                         std::uint16_t fallback) {
    for (xcb_keysym_t keysym : keysyms)
        if (const std::uint16_t mask = keymap.ModifierMaskOf(keysym)) return mask;
    return fallback;
}

}  // namespace

X11Shortcuts::X11Shortcuts(xcb_connection_t* connection) : connection(connection) {
    for (xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem > 0;
         xcb_screen_next(&screens)) {
        roots.push_back(screens.data->root);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Shortcuts::~X11Shortcuts() {
    // Without the application its connection is closed, and the server has dropped the grabs.
    if (QCoreApplication::instance() != nullptr) UnregisterAll();
}

X11Shortcuts::Shortcut X11Shortcuts::shortcutFor(const hotkey::Accelerator& accelerator,
                                                 const X11Keymap& keymap) {
    Shortcut shortcut;
    shortcut.keycodes = keymap.KeycodesOf(KeysymOf(accelerator.key));
    shortcut.modifiers = 0;
    if (accelerator.modifiers & hotkey::ModCtrl) shortcut.modifiers |= XCB_MOD_MASK_CONTROL;
    if (accelerator.modifiers & hotkey::ModShift) shortcut.modifiers |= XCB_MOD_MASK_SHIFT;
    if (accelerator.modifiers & hotkey::ModAlt)
        shortcut.modifiers |= modifierOf(keymap, {XK_Alt_L, XK_Alt_R}, XCB_MOD_MASK_1);
    if (accelerator.modifiers & hotkey::ModWin)
        shortcut.modifiers |= modifierOf(keymap, {XK_Super_L, XK_Super_R}, XCB_MOD_MASK_4);
    // NumLock has no fixed bit: it is whichever modifier the Num_Lock key sets, if any.
    std::uint16_t numLock = keymap.ModifierMaskOf(XK_Num_Lock);
    if (numLock & (shortcut.modifiers | XCB_MOD_MASK_LOCK)) numLock = 0;
    shortcut.locks = XCB_MOD_MASK_LOCK | numLock;
    return shortcut;
}

Error X11Shortcuts::Register(const std::string& accelerator, std::function<void()> onPress) {
    const std::string name = "shortcut " + hotkey::QuoteAccelerator(accelerator);
    const Result<hotkey::Accelerator> parsed = hotkey::ParseAccelerator(accelerator);
    if (!parsed.ok()) return parsed.error;
    const Result<X11Keymap> keymap = X11Keymap::Read(connection);
    if (!keymap.ok()) return Error(name + ": " + keymap.error.Message());
    Shortcut shortcut = shortcutFor(parsed.value, keymap.value);
    if (shortcut.keycodes.empty()) return Error(name + ": no key of this keyboard gives it");
    for (const Shortcut& other : shortcuts) {
        if (other.modifiers == shortcut.modifiers && other.keycodes == shortcut.keycodes)
            return Error(name + ": already registered");
    }
    const Result<std::vector<Grab>> made = grab(shortcut);
    if (!made.ok()) return Error(name + ": " + made.error.Message());
    shortcut.onPress = std::move(onPress);
    shortcuts.push_back(std::move(shortcut));
    grabs.insert(grabs.end(), made.value.begin(), made.value.end());
    return {};
}

Result<std::vector<X11Shortcuts::Grab>> X11Shortcuts::grab(const Shortcut& shortcut) {
    // Every combination of the lock modifiers that this keyboard has.
    std::vector<std::uint16_t> variants;
    for (std::uint16_t locks = 0; locks <= shortcut.locks; ++locks)
        if ((locks & shortcut.locks) == locks) variants.push_back(locks);
    std::vector<Grab> requested;
    std::vector<xcb_void_cookie_t> cookies;
    for (xcb_window_t root : roots) {
        for (xcb_keycode_t keycode : shortcut.keycodes) {
            for (std::uint16_t locks : variants) {
                const Grab grab{root, keycode, static_cast<std::uint16_t>(shortcut.modifiers | locks)};
                requested.push_back(grab);
                cookies.push_back(xcb_grab_key_checked(connection, 0, grab.root, grab.modifiers, grab.keycode,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            }
        }
    }
    std::vector<Grab> made;
    int refusal = 0;
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookies[i])) {
            if (refusal == 0) refusal = error->error_code;
            std::free(error);
        } else {
            made.push_back(requested[i]);
        }
    }
    if (refusal == 0) return {std::move(made), {}};
    ungrab(made);
    if (refusal == kBadAccess) return {{}, Error("another program has taken it")};
    return {{}, Error("the X server refused to grab it (X error " + std::to_string(refusal) + ")")};
}

void X11Shortcuts::UnregisterAll() {
    ungrab(grabs);
    grabs.clear();
    shortcuts.clear();
    // The releases of keys held now go to nobody once the grabs are gone.
    repeats.Clear();
    poster.Forget();
}

void X11Shortcuts::ungrab(const std::vector<Grab>& these) {
    std::vector<xcb_void_cookie_t> cookies;
    for (const Grab& grab : these)
        cookies.push_back(xcb_ungrab_key_checked(connection, grab.keycode, grab.root, grab.modifiers));
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            log::Write("global shortcut: the X server did not release a key grab (X error " +
                       std::to_string(error->error_code) + ")");
            std::free(error);
        }
    }
}

bool X11Shortcuts::isRoot(xcb_window_t window) const {
    return std::find(roots.begin(), roots.end(), window) != roots.end();
}

const X11Shortcuts::Shortcut* X11Shortcuts::match(const xcb_key_press_event_t& event) const {
    for (const Shortcut& s : shortcuts) {
        if ((event.state & kModifierBits & ~s.locks) != s.modifiers) continue;
        if (std::find(s.keycodes.begin(), s.keycodes.end(), event.detail) != s.keycodes.end()) return &s;
    }
    return nullptr;
}

bool X11Shortcuts::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t" || shortcuts.empty()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // With the top bit set, another client made the event up (SendEvent): not a key press.
    const std::uint8_t type = event->response_type;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    // xcb_key_release_event_t has the same layout.
    const auto& key = *reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (!isRoot(key.event)) return false;
    if (type == XCB_KEY_RELEASE) {
        // The state still has the modifiers of the press, or not (released first): the
        // keycode alone says whether the release belongs to a grabbed key.
        for (const Shortcut& s : shortcuts) {
            if (std::find(s.keycodes.begin(), s.keycodes.end(), key.detail) == s.keycodes.end()) continue;
            repeats.Release(key.detail, key.time);
            return true;
        }
        return false;
    }
    const Shortcut* shortcut = match(key);
    if (shortcut == nullptr) return false;
    if (repeats.Press(key.detail, key.time)) poster.Post(shortcut->onPress);
    return true;
}

}  // namespace vantrel::platform
