// Linux: the idle time as the X server tells it. A Wayland session has no interface for it
// that this program speaks yet (XWayland's counters see only X clients' input, so they are
// not asked either): the watch is unavailable there.
#include <QGuiApplication>
#include <utility>

#include "platform/qt/idle_watch.h"
#include "platform/qt/linux/x11_idle_watch.h"

namespace vantrel::platform {

Result<std::unique_ptr<IdleWatch>> MakeIdleWatch(IdleEvents events) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb"))
        return {nullptr, Error("the idle time cannot be read on the Qt platform \"" + platform.toStdString() +
                               "\" (only on X11)")};
    return OpenX11IdleWatch(std::move(events));
}

}  // namespace vantrel::platform
