// X11: a compositing manager announces itself by owning the selection _NET_WM_CM_Sn of the
// screen it composes (n the screen's number). One connection of this file's own, opened at
// the first question and kept: the toolkit's is the main thread's alone, and the question
// comes again whenever the strip starts breathing.
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

#include "core/log/log.h"
#include "platform/window_opacity.h"

namespace vantrel::platform {
namespace {

class CompositorProbe {
public:
    CompositorProbe() {
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        if (const int error = xcb_connection_has_error(connection)) {
            log::Write("window opacity: no X display (xcb error " + std::to_string(error) +
                       "): the Edge Pulse strip paints its breathing itself");
            xcb_disconnect(connection);
            connection = nullptr;
            return;
        }
        const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr);
        if (reply != nullptr) {
            selection = reply->atom;
            std::free(reply);
        }
    }
    ~CompositorProbe() {
        if (connection != nullptr) xcb_disconnect(connection);
    }
    CompositorProbe(const CompositorProbe&) = delete;
    CompositorProbe& operator=(const CompositorProbe&) = delete;

    bool Composing() {
        if (connection == nullptr || selection == XCB_ATOM_NONE) return false;
        xcb_generic_error_t* error = nullptr;
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), &error);
        if (reply == nullptr) {
            // A lost connection fails every question after: told once.
            if (!failureTold) {
                failureTold = true;
                log::Write(
                    "window opacity: the X server did not answer; the Edge Pulse strip paints its "
                    "breathing itself");
            }
            std::free(error);
            return false;
        }
        const bool owned = reply->owner != XCB_WINDOW_NONE;
        std::free(reply);
        return owned;
    }

private:
    xcb_connection_t* connection = nullptr;
    xcb_atom_t selection = XCB_ATOM_NONE;
    bool failureTold = false;
};

}  // namespace

bool DesktopBlendsWindowOpacity() {
    static CompositorProbe probe;
    return probe.Composing();
}

}  // namespace vantrel::platform
