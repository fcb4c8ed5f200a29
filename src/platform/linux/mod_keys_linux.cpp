// X11: the modifier state that the server reports with the pointer, on a connection of this
// file's own, opened at the first call: the platform layer knows nothing of Qt's, and Qt does
// not promise that its native interface may be reached from the hot corner's thread. One
// xcb connection may serve any number of threads.
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/log/log.h"
#include "platform/mod_keys.h"

namespace vantrel::platform {
namespace {

class ServerConnection {
public:
    ServerConnection() {
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        if (const int error = xcb_connection_has_error(connection)) {
            log::Write("modifier keys: no X display (xcb error " + std::to_string(error) +
                       "): the hot corner sees no key held");
            xcb_disconnect(connection);
            connection = nullptr;
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        root = screens.data != nullptr ? screens.data->root : XCB_NONE;
    }
    ~ServerConnection() {
        if (connection != nullptr) xcb_disconnect(connection);
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    struct Answer {
        std::int16_t x = 0, y = 0;
        std::uint16_t mask = 0;
    };
    // Nothing when there is no display or the server did not answer.
    std::optional<Answer> QueryPointer() {
        if (connection == nullptr) return std::nullopt;
        xcb_generic_error_t* error = nullptr;
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), &error);
        if (reply == nullptr) {
            // A lost connection fails every call after: told once.
            if (!failureTold.exchange(true)) {
                log::Write("modifier keys: the X server did not answer (" +
                           (error != nullptr ? "error " + std::to_string(error->error_code)
                                             : "connection error " +
                                                   std::to_string(xcb_connection_has_error(connection))) +
                           "): the hot corner sees no key held");
            }
            std::free(error);
            return std::nullopt;
        }
        const Answer answer{reply->root_x, reply->root_y, reply->mask};
        std::free(reply);
        return answer;
    }

private:
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
    std::atomic<bool> failureTold{false};
};

ServerConnection& display() {
    static ServerConnection connection;
    return connection;
}

triggers::ModKeys modsOf(std::uint16_t mask) {
    triggers::ModKeys mods = 0;
    if (mask & XCB_MOD_MASK_CONTROL) mods |= triggers::ModCtrl;
    if (mask & XCB_MOD_MASK_SHIFT) mods |= triggers::ModShift;
    if (mask & XCB_MOD_MASK_1) mods |= triggers::ModAlt;
    return mods;
}

}  // namespace

triggers::ModKeys CurrentModKeys() {
    const auto answer = display().QueryPointer();
    return answer ? modsOf(answer->mask) : 0;
}

std::optional<PointerState> CurrentPointer() {
    const auto answer = display().QueryPointer();
    if (!answer) return std::nullopt;
    return PointerState{
        {answer->x, answer->y}, modsOf(answer->mask), (answer->mask & XCB_BUTTON_MASK_1) != 0};
}

}  // namespace vantrel::platform
