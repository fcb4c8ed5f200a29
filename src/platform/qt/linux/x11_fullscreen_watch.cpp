#include "platform/qt/linux/x11_fullscreen_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/log/log.h"

namespace vantrel::platform {
namespace {

// xcb hands out replies and errors that the caller frees.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

// EWMH atoms are sent as property lists of at most this many; more is no real window.
constexpr std::uint32_t kMostStates = 64;

}  // namespace

X11FullScreenWatch::X11FullScreenWatch(xcb_connection_t* connection) : connection(connection) {
    const char* names[] = {"_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST", "_NET_WM_STATE",
                           "_NET_WM_STATE_FULLSCREEN"};
    constexpr int kNames = 4;
    xcb_intern_atom_cookie_t cookies[kNames];
    for (int i = 0; i < kNames; ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t* atoms[] = {&activeWindowAtom, &clientListAtom, &stateAtom, &fullScreenAtom};
    for (int i = 0; i < kNames; ++i) {
        Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (reply) *atoms[i] = reply->atom;
    }
    if (fullScreenAtom == XCB_NONE) log::Write("busy watch: the X server did not name the full-screen state");
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem > 0;
         xcb_screen_next(&it))
        screens.push_back({.root = it.data->root});
}

X11FullScreenWatch::~X11FullScreenWatch() {
    // Without the application its connection is closed, and the server forgot our masks.
    if (QCoreApplication::instance() != nullptr) Unfollow();
}

void X11FullScreenWatch::Follow(std::function<void()> onChange) {
    this->onChange = std::move(onChange);
    if (following) return;
    following = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Selected before the first read, so that no change falls between the two.
    for (Screen& screen : screens) {
        if (const std::optional<std::uint32_t> mask = eventMaskOf(screen.root))
            screen.rootSelected = addPropertyChanges(screen.root, *mask);
        followActiveWindow(screen);
    }
}

void X11FullScreenWatch::Unfollow() {
    if (!following) return;
    following = false;
    onChange = nullptr;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (Screen& screen : screens) {
        if (screen.activeSelected) deselectPropertyChanges(screen.active);
        if (screen.rootSelected) deselectPropertyChanges(screen.root);
        screen = Screen{.root = screen.root};
    }
}

reminder::BusyReason X11FullScreenWatch::Current() {
    if (following) return anyFullScreen() ? reminder::BusyReason::FullScreen : reminder::BusyReason::None;
    for (const Screen& screen : screens)
        if (isFullScreen(activeWindowOf(screen.root))) return reminder::BusyReason::FullScreen;
    return reminder::BusyReason::None;
}

bool X11FullScreenWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (!following || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // With the top bit set another client made the event up (SendEvent): not the server's word.
    if (event->response_type != XCB_PROPERTY_NOTIFY) return false;
    const auto& notify = *reinterpret_cast<const xcb_property_notify_event_t*>(event);
    const bool before = anyFullScreen();
    for (Screen& screen : screens) {
        // A window that closes leaves the client list; some window managers leave its id
        // as the active window until another takes the focus.
        if (notify.window == screen.root &&
            (notify.atom == activeWindowAtom || notify.atom == clientListAtom)) {
            followActiveWindow(screen);
        } else if (notify.window == screen.active && notify.window != XCB_NONE && notify.atom == stateAtom) {
            screen.fullScreen = isFullScreen(screen.active);
        }
    }
    if (anyFullScreen() != before) changed();
    // Qt reads the root's properties too (the work area): never taken from it.
    return false;
}

void X11FullScreenWatch::followActiveWindow(Screen& screen) {
    const xcb_window_t now = activeWindowOf(screen.root);
    const std::optional<std::uint32_t> mask = now != XCB_NONE ? eventMaskOf(now) : std::nullopt;
    // The X server gives the ids of closed windows out again: the same id is the same window
    // only while it still has the selection (ours, or Qt's on a window of this program).
    const bool same = now == screen.active && mask && (*mask & XCB_EVENT_MASK_PROPERTY_CHANGE);
    if (!same) {
        if (screen.activeSelected && screen.active != now) deselectPropertyChanges(screen.active);
        screen.active = now;
        screen.activeSelected = mask && addPropertyChanges(now, *mask);
    }
    screen.fullScreen = mask && isFullScreen(now);
}

xcb_window_t X11FullScreenWatch::activeWindowOf(xcb_window_t root) const {
    if (activeWindowAtom == XCB_NONE) return XCB_NONE;
    xcb_generic_error_t* error = nullptr;
    Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, activeWindowAtom, XCB_ATOM_WINDOW, 0, 1), &error));
    std::free(error);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < static_cast<int>(sizeof(xcb_window_t)))
        return XCB_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

bool X11FullScreenWatch::isFullScreen(xcb_window_t window) const {
    if (window == XCB_NONE || stateAtom == XCB_NONE || fullScreenAtom == XCB_NONE) return false;
    // This program's own full-screen prompt is no other work to wait for.
    if (isOurs(window)) return false;
    // A window that is gone answers BadWindow here, taken with the reply rather than left
    // for Qt to print.
    xcb_generic_error_t* error = nullptr;
    Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, stateAtom, XCB_ATOM_ATOM, 0, kMostStates),
        &error));
    std::free(error);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return std::find(states, states + count, fullScreenAtom) != states + count;
}

std::optional<std::uint32_t> X11FullScreenWatch::eventMaskOf(xcb_window_t window) const {
    xcb_generic_error_t* error = nullptr;
    Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), &error));
    std::free(error);
    if (!attributes) return std::nullopt;
    return attributes->your_event_mask;
}

bool X11FullScreenWatch::addPropertyChanges(xcb_window_t window, std::uint32_t mask) const {
    if (mask & XCB_EVENT_MASK_PROPERTY_CHANGE) return false;
    mask |= XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Checked: a window closed meanwhile is no error worth Qt's warning.
    std::free(xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &mask)));
    return true;
}

void X11FullScreenWatch::deselectPropertyChanges(xcb_window_t window) const {
    const std::optional<std::uint32_t> before = eventMaskOf(window);
    if (!before) return;  // gone, and its mask with it
    const std::uint32_t mask = *before & ~std::uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE};
    std::free(xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &mask)));
}

bool X11FullScreenWatch::isOurs(xcb_window_t window) {
    const QWindowList windows = QGuiApplication::allWindows();
    // Only windows that have their X window already: winId() would make one.
    return std::any_of(windows.begin(), windows.end(),
                       [window](const QWindow* w) { return w->handle() != nullptr && w->winId() == window; });
}

bool X11FullScreenWatch::anyFullScreen() const {
    return std::any_of(screens.begin(), screens.end(), [](const Screen& s) { return s.fullScreen; });
}

void X11FullScreenWatch::changed() {
    QMetaObject::invokeMethod(
        &context,
        [this] {
            if (following && onChange) onChange();
        },
        Qt::QueuedConnection);
}

}  // namespace vantrel::platform
