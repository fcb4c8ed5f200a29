// The notification server's Inhibited property: true while it holds notifications back
// (KDE's do-not-disturb, which also turns on while the screen is shared).
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "platform/qt/linux/dbus_busy_flag.h"

namespace vantrel::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kInhibited = QStringLiteral("Inhibited");

class NotificationInhibitWatch final : public DBusBusyFlag {
    Q_OBJECT

public:
    explicit NotificationInhibitWatch(const QDBusConnection& bus)
        : DBusBusyFlag(bus, kService, QStringLiteral("the notification server's Inhibited")) {}

    ~NotificationInhibitWatch() override { Unfollow(); }

protected:
    QDBusMessage readCall() const override {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
        call << kService << kInhibited;
        // A server that is not running holds nothing back: not started just to be asked.
        call.setAutoStartService(false);
        return call;
    }

    std::optional<bool> busyFrom(const QDBusMessage& reply) const override {
        if (reply.arguments().isEmpty()) return std::nullopt;
        return boolean(reply.arguments().constFirst());
    }

    bool subscribe(QDBusConnection& bus) override {
        return bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), {kService},
                           QStringLiteral("sa{sv}as"), this,
                           SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }

    void unsubscribe(QDBusConnection& bus) override {
        bus.disconnect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), {kService},
                       QStringLiteral("sa{sv}as"), this,
                       SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated) {
        if (interface != kService) return;
        if (changed.contains(kInhibited)) {
            // A value that is no boolean says nothing: read what the server holds instead.
            if (const std::optional<bool> now = boolean(changed.value(kInhibited)))
                told(*now);
            else
                reread();
        } else if (invalidated.contains(kInhibited)) {
            reread();
        }
    }
};

}  // namespace

std::unique_ptr<BusyWatch> NewNotificationInhibitWatch(const QDBusConnection& bus) {
    return std::make_unique<NotificationInhibitWatch>(bus);
}

}  // namespace vantrel::platform

#include "notification_inhibit_watch.moc"
