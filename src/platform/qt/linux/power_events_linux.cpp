// Linux: lock and sleep as logind and the desktop's screensaver tell them over D-Bus.
// Every source is subscribed by its well-known name, so the bus delivers only what that
// name's owner sends (another program cannot fake a lock), and a screensaver that starts
// after us is heard from its first signal on.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <utility>
#include <vector>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/qt/power_events.h"

namespace vantrel::platform {

using inactivity::PowerEvent;

namespace {

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");
// logind answers at once when it runs; this only bounds a start-up that waits on a bus
// whose service hangs.
constexpr int kCallTimeoutMs = 3000;

struct ScreenSaver {
    const char* service;
    const char* path;
};
// KDE serves the freedesktop name at both paths; GNOME has a name of its own.
constexpr ScreenSaver kScreenSavers[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.freedesktop.ScreenSaver", "/ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
};

QString describe(const QDBusError& e) {
    return e.name() + QStringLiteral(": ") + e.message();
}

// Only in debug mode: which sources are heard, and what they say.
void debugLine(const QString& line) {
    if (debug::Enabled()) log::Write("power events: " + line.toStdString());
}

class DBusPowerEvents final : public QObject, public PowerEvents {
    Q_OBJECT

public:
    explicit DBusPowerEvents(std::function<void(PowerEvent)> onEvent) : onEvent(std::move(onEvent)) {}
    ~DBusPowerEvents() override {
        for (Subscription& s : subscriptions)
            s.bus.disconnect(s.service, s.path, s.interface, s.name, s.match, s.signature, this, s.slot);
    }

    void listenToSystemBus(const QDBusConnection& bus) {
        if (subscribe(bus, kLogin1, kLogin1Path, kManager, QStringLiteral("PrepareForSleep"), {},
                      QStringLiteral("b"), SLOT(prepareForSleep(bool))))
            debugLine(QStringLiteral("listening to logind's PrepareForSleep") + presence(bus, kLogin1));
        const QString session = findSession(bus);
        if (session.isEmpty()) return;
        const bool lock =
            subscribe(bus, kLogin1, session, kSession, QStringLiteral("Lock"), {}, {}, SLOT(sessionLocked()));
        const bool unlock = subscribe(bus, kLogin1, session, kSession, QStringLiteral("Unlock"), {}, {},
                                      SLOT(sessionUnlocked()));
        const bool hint = subscribe(bus, kLogin1, session, kProperties, QStringLiteral("PropertiesChanged"),
                                    {kSession}, QStringLiteral("sa{sv}as"),
                                    SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
        if (lock && unlock && hint) debugLine(QStringLiteral("listening to login session %1").arg(session));
    }

    void listenToSessionBus(const QDBusConnection& bus) {
        for (const ScreenSaver& s : kScreenSavers) {
            const QString service = QString::fromLatin1(s.service);
            if (subscribe(bus, service, QString::fromLatin1(s.path), service, QStringLiteral("ActiveChanged"),
                          {}, QStringLiteral("b"), SLOT(screenSaverActiveChanged(bool))))
                debugLine(QStringLiteral("listening to %1 at %2").arg(service, QString::fromLatin1(s.path)) +
                          presence(bus, service));
        }
    }

    bool Listening() const { return !subscriptions.empty(); }

private slots:
    void prepareForSleep(bool start) { deliver(start ? PowerEvent::Suspend : PowerEvent::Resume, "logind"); }
    void sessionLocked() { deliver(PowerEvent::Lock, "login session"); }
    void sessionUnlocked() { deliver(PowerEvent::Unlock, "login session"); }
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        // logind sends LockedHint's value with the change, never as invalidated only.
        if (interface != kSession || !changed.contains(kLockedHint)) return;
        deliver(changed.value(kLockedHint).toBool() ? PowerEvent::Lock : PowerEvent::Unlock,
                "login session's LockedHint");
    }
    void screenSaverActiveChanged(bool active) {
        deliver(active ? PowerEvent::Lock : PowerEvent::Unlock, "screensaver");
    }

private:
    struct Subscription {
        QDBusConnection bus;
        QString service, path, interface, name;
        QStringList match;
        QString signature;
        const char* slot;
    };

    bool subscribe(const QDBusConnection& bus, const QString& service, const QString& path,
                   const QString& interface, const QString& name, const QStringList& match,
                   const QString& signature, const char* slot) {
        QDBusConnection connection = bus;
        if (!connection.connect(service, path, interface, name, match, signature, this, slot)) {
            log::Write(QStringLiteral("power events: cannot listen to %1.%2 of %3 at %4: %5")
                           .arg(interface, name, service, path, describe(connection.lastError()))
                           .toStdString());
            return false;
        }
        subscriptions.push_back({bus, service, path, interface, name, match, signature, slot});
        return true;
    }

    // The object path of the login session we run in: the one named by XDG_SESSION_ID,
    // else the one logind finds for our process. Empty when there is none (no logind, a
    // process started outside any session): lock and unlock then come from the
    // screensaver alone.
    static QString findSession(const QDBusConnection& bus) {
        QStringList failures;
        const QString id = qEnvironmentVariable("XDG_SESSION_ID");
        if (!id.isEmpty()) {
            const QDBusReply<QDBusObjectPath> byId = askLogind(bus, QStringLiteral("GetSession"), {id});
            if (byId.isValid()) return byId.value().path();
            failures << QStringLiteral("GetSession(%1): %2").arg(id, describe(byId.error()));
        }
        const QDBusReply<QDBusObjectPath> byPid = askLogind(
            bus, QStringLiteral("GetSessionByPID"), {static_cast<uint>(QCoreApplication::applicationPid())});
        if (byPid.isValid()) return byPid.value().path();
        failures << QStringLiteral("GetSessionByPID: ") + describe(byPid.error());
        debugLine(
            QStringLiteral("no login session to listen to (%1)").arg(failures.join(QStringLiteral("; "))));
        return {};
    }

    static QDBusMessage askLogind(const QDBusConnection& bus, const QString& method,
                                  const QVariantList& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kManager, method);
        call.setArguments(args);
        return bus.call(call, QDBus::Block, kCallTimeoutMs);
    }

    // " (running)" or " (not running now)", for the debug lines only.
    static QString presence(const QDBusConnection& bus, const QString& service) {
        if (!debug::Enabled() || bus.interface() == nullptr) return {};
        return bus.interface()->isServiceRegistered(service).value() ? QStringLiteral(" (running)")
                                                                     : QStringLiteral(" (not running now)");
    }

    void deliver(PowerEvent e, const char* source) {
        debugLine(
            QStringLiteral("%1 from the %2").arg(QLatin1String(PowerEventName(e)), QLatin1String(source)));
        onEvent(e);
    }

    std::function<void(PowerEvent)> onEvent;
    std::vector<Subscription> subscriptions;
};

}  // namespace

Result<std::unique_ptr<PowerEvents>> WatchPowerEvents(std::function<void(PowerEvent)> onEvent) {
    // Signals reach the thread of their receiver: the events arrive where this is called.
    if (QCoreApplication::instance() == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return {nullptr, Error("power events: must be started on the main thread")};
    auto events = std::make_unique<DBusPowerEvents>(std::move(onEvent));
    QStringList missing;
    const QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected())
        events->listenToSystemBus(system);
    else
        missing << QStringLiteral("system bus: ") + describe(system.lastError());
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected())
        events->listenToSessionBus(session);
    else
        missing << QStringLiteral("session bus: ") + describe(session.lastError());

    if (!events->Listening()) {
        if (missing.isEmpty()) missing << QStringLiteral("no source accepted a subscription");
        return {nullptr, Error(QStringLiteral("no lock or sleep events can be heard (%1)")
                                   .arg(missing.join(QStringLiteral("; ")))
                                   .toStdString())};
    }
    // Half of the sources are gone: said even outside debug mode, as it changes what the
    // program can notice.
    for (const QString& m : missing)
        log::Write("power events: not heard from the " + m.toStdString());
    return {std::move(events), {}};
}

}  // namespace vantrel::platform

#include "power_events_linux.moc"
