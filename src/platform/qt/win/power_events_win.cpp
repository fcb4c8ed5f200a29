// Windows: the platform's hidden window hears lock and sleep; it lives on the main thread,
// whose Qt event loop dispatches its messages, so the events arrive there too.
#include <QCoreApplication>
#include <QThread>
#include <string>
#include <utility>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/qt/power_events.h"
#include "platform/win/power_notifications.h"

namespace vantrel::platform {

using inactivity::PowerEvent;

namespace {

class WindowPowerEvents final : public PowerEvents {
public:
    explicit WindowPowerEvents(std::unique_ptr<platform::PowerNotifications> window)
        : window(std::move(window)) {}

private:
    std::unique_ptr<platform::PowerNotifications> window;
};

}  // namespace

Result<std::unique_ptr<PowerEvents>> WatchPowerEvents(std::function<void(PowerEvent)> onEvent) {
    // The window belongs to the thread that makes it: only the main thread's loop runs.
    if (QCoreApplication::instance() == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return {nullptr, Error("power events: must be started on the main thread")};
    auto window = platform::ListenForPowerNotifications([onEvent = std::move(onEvent)](PowerEvent e) {
        if (debug::Enabled()) log::Write(std::string("power events: ") + PowerEventName(e));
        onEvent(e);
    });
    if (!window.ok()) return {nullptr, window.error};
    if (debug::Enabled())
        log::Write(window.value->HearsLock()
                       ? "power events: listening to suspend, resume and this session's lock and unlock"
                       : "power events: listening to suspend and resume; lock and unlock not yet");
    return {std::make_unique<WindowPowerEvents>(std::move(window.value)), {}};
}

}  // namespace vantrel::platform
