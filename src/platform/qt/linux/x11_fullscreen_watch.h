// Whether the active window is full-screen, as the window manager tells it in EWMH
// properties: the root's _NET_ACTIVE_WINDOW names the window, whose _NET_WM_STATE holds
// _NET_WM_STATE_FULLSCREEN while it covers its screen; a window that closes leaves the
// root's _NET_CLIENT_LIST. A window of this program (the full-screen prompt) does not
// count. Followed by property-change events on Qt's own X connection, taken by a native
// event filter on the main thread: no polling.
//
// The event masks are shared with Qt (each client has one mask per window): only the
// property-change bit is added where Qt has not selected it already, and only that bit is
// taken away again when following ends.
#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt/busy_watch.h"

namespace vantrel::platform {

class X11FullScreenWatch final : public BusyWatch, public QAbstractNativeEventFilter {
public:
    // connection is Qt's (QNativeInterface::QX11Application); destroy this before the
    // QGuiApplication, which owns the connection.
    explicit X11FullScreenWatch(xcb_connection_t* connection);
    ~X11FullScreenWatch() override;

    void Follow(std::function<void()> onChange) override;
    void Unfollow() override;
    // FullScreen or None: while followed as the events last told it, else read now.
    reminder::BusyReason Current() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // One per X screen: its root, the active window there and what was selected on them.
    struct Screen {
        xcb_window_t root = XCB_NONE;
        bool rootSelected = false;  // the property-change bit was added by us
        xcb_window_t active = XCB_NONE;
        bool activeSelected = false;
        bool fullScreen = false;
    };

    xcb_window_t activeWindowOf(xcb_window_t root) const;
    // Full-screen, and not a window of this program.
    bool isFullScreen(xcb_window_t window) const;
    static bool isOurs(xcb_window_t window);
    // Our event mask on window; none when there is no such window (any more).
    std::optional<std::uint32_t> eventMaskOf(xcb_window_t window) const;
    // Adds the property-change bit to mask, our mask on window; true when it was not there.
    bool addPropertyChanges(xcb_window_t window, std::uint32_t mask) const;
    void deselectPropertyChanges(xcb_window_t window) const;
    // Moves the selection to the screen's active window of now and reads its state.
    void followActiveWindow(Screen& screen);
    bool anyFullScreen() const;
    // Tells the change from the main loop, not from inside Qt's event dispatch.
    void changed();

    xcb_connection_t* connection;
    xcb_atom_t activeWindowAtom = XCB_NONE;
    xcb_atom_t clientListAtom = XCB_NONE;
    xcb_atom_t stateAtom = XCB_NONE;
    xcb_atom_t fullScreenAtom = XCB_NONE;
    std::vector<Screen> screens;
    bool following = false;
    std::function<void()> onChange;
    // Queued calls to onChange die with it.
    QObject context;
};

}  // namespace vantrel::platform
