// Linux: the user is busy when the active window is full-screen (X11), when the notification
// server holds notifications back (Inhibited), or when GNOME's banners are off. Each source is
// a watch of its own; the busiest answer wins. A source this desktop lacks answers None.
#include <QDBusConnection>
#include <QDBusError>
#include <QGuiApplication>
#include <memory>
#include <utility>
#include <vector>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/qt/busy_watch.h"
#include "platform/qt/linux/dbus_busy_flag.h"
#include "platform/qt/linux/x11_fullscreen_watch.h"

namespace vantrel::platform {
namespace {

using reminder::BusyReason;

// Higher is busier: a full-screen window says more than a presentation, which says more
// than do-not-disturb.
int rank(BusyReason reason) {
    switch (reason) {
        case BusyReason::FullScreen:
            return 3;
        case BusyReason::Presentation:
            return 2;
        case BusyReason::DoNotDisturb:
            return 1;
        case BusyReason::None:
            break;
    }
    return 0;
}

void debugLine(const std::string& line) {
    if (debug::Enabled()) log::Write("busy watch: " + line);
}

class LinuxBusyWatch final : public BusyWatch {
public:
    explicit LinuxBusyWatch(std::vector<std::unique_ptr<BusyWatch>> sources) : sources(std::move(sources)) {}

    // Each source tells its own changes; the answer of the whole may have changed with any.
    void Follow(std::function<void()> onChange) override {
        auto shared = std::make_shared<std::function<void()>>(std::move(onChange));
        for (auto& source : sources)
            source->Follow([shared] {
                if (*shared) (*shared)();
            });
    }

    void Unfollow() override {
        for (auto& source : sources)
            source->Unfollow();
    }

    BusyReason Current() override {
        BusyReason busiest = BusyReason::None;
        // The sources that are cheap to ask come first; the rest is not asked once one says
        // full screen.
        for (auto& source : sources) {
            const BusyReason reason = source->Current();
            if (rank(reason) > rank(busiest)) busiest = reason;
            if (busiest == BusyReason::FullScreen) break;
        }
        return busiest;
    }

private:
    std::vector<std::unique_ptr<BusyWatch>> sources;
};

// Where Qt does not run on X11 no window's state can be read; said once per process.
std::unique_ptr<BusyWatch> fullScreenSource() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            if (x11->connection() != nullptr) return std::make_unique<X11FullScreenWatch>(x11->connection());
        }
    }
    static bool told = false;
    if (!told) {
        told = true;
        debugLine("full-screen windows cannot be seen on the Qt platform \"" +
                  QGuiApplication::platformName().toStdString() + "\"");
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<BusyWatch> MakeBusyWatch() {
    std::vector<std::unique_ptr<BusyWatch>> sources;
    if (auto x11 = fullScreenSource()) sources.push_back(std::move(x11));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        sources.push_back(NewNotificationInhibitWatch(bus));
        sources.push_back(NewPortalBannersWatch(bus));
    } else {
        static bool told = false;
        if (!told) {
            told = true;
            debugLine("no session bus (" + bus.lastError().message().toStdString() +
                      "): do-not-disturb cannot be read");
        }
    }
    return std::make_unique<LinuxBusyWatch>(std::move(sources));
}

}  // namespace vantrel::platform
