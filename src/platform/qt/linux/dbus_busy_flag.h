// A do-not-disturb switch that a desktop service keeps on the session bus: one read to learn
// it, one signal to follow it. The notification server's Inhibited property and GNOME's
// show-banners setting (through the desktop portal) are two of them.
//
// While followed, the flag is read once without waiting (the answer comes back through the
// main loop), then kept up by the service's change signal, subscribed by its well-known
// name so that only the name's owner is heard. A service that leaves the bus takes its
// switch with it (not busy); one that arrives is read. When not followed, Current reads
// afresh, waiting a quarter of a second at most.
#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "platform/qt/busy_watch.h"

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace vantrel::platform {

// A subclass says how to read the switch and which signal tells its changes, and calls
// Unfollow in its destructor (the signal's slot is its own).
class DBusBusyFlag : public QObject, public BusyWatch {
    Q_OBJECT

public:
    ~DBusBusyFlag() override;

    void Follow(std::function<void()> onChange) override;
    void Unfollow() override;
    // DoNotDisturb or None. Right after Follow it waits for the first answer (a quarter of
    // a second at most).
    reminder::BusyReason Current() override;

protected:
    // what names the switch in the debug lines: "the notification server's Inhibited".
    DBusBusyFlag(QDBusConnection bus, QString service, QString what);

    // The call that reads the switch.
    virtual QDBusMessage readCall() const = 0;
    // The call to try when the service answered readCall with this error (an older version
    // of its interface); none by default.
    virtual std::optional<QDBusMessage> fallbackCall(const QDBusError& error) const;
    // Whether the user asked not to be disturbed, from a successful answer; nullopt when the
    // answer does not say (not busy, logged in debug mode).
    virtual std::optional<bool> busyFrom(const QDBusMessage& reply) const = 0;
    // Connects and disconnects the change signal; the slot calls told or reread.
    virtual bool subscribe(QDBusConnection& bus) = 0;
    virtual void unsubscribe(QDBusConnection& bus) = 0;

    // For the signal's slot: the switch is now busy or not.
    void told(bool busy);
    // For the signal's slot: the switch changed, its value was not sent.
    void reread();
    void debugLine(const QString& line) const;

    // A value as the bus hands it, out of the variants it came wrapped in.
    static QVariant unwrapped(QVariant value);
    // value when it is a boolean.
    static std::optional<bool> boolean(const QVariant& value);

    const QString service;
    const QString what;

private slots:
    void ownerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    void startRead(const QDBusMessage& call, bool fallback);
    void readFinished(QDBusPendingCallWatcher* watcher);
    // The answer to a read (or to its fallback); true when it settled the value.
    bool take(const QDBusMessage& reply, bool fallbackAllowed);
    // Reads now, waiting; for Current when not followed.
    bool readNow() const;
    void set(bool busy, bool tell);

    QDBusConnection bus;
    bool following = false;
    bool subscribed = false;
    bool busy = false;
    std::function<void()> onChange;
    QDBusPendingCallWatcher* pending = nullptr;  // the read whose answer counts, if any
    bool pendingIsFallback = false;
    std::unique_ptr<QDBusServiceWatcher> owners;
};

// The notification server's Inhibited property (org.freedesktop.Notifications): KDE's
// do-not-disturb, also on while the screen is shared. A server without it is never busy.
std::unique_ptr<BusyWatch> NewNotificationInhibitWatch(const QDBusConnection& bus);

// GNOME's org.gnome.desktop.notifications show-banners, false while do-not-disturb is on,
// read through the desktop portal's settings. Without a portal (or a portal that does not
// know the key) never busy.
std::unique_ptr<BusyWatch> NewPortalBannersWatch(const QDBusConnection& bus);

}  // namespace vantrel::platform
