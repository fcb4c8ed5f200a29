// GNOME's do-not-disturb is its notifications' show-banners setting turned off. It is read
// through the desktop portal's settings rather than GSettings, so no GLib library is
// loaded for one switch: ReadOne (version 2 of the interface), or Read on an older portal,
// and the SettingChanged signal matched for that namespace alone.
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>

#include "platform/qt/linux/dbus_busy_flag.h"

namespace vantrel::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.gnome.desktop.notifications");
const QString kShowBanners = QStringLiteral("show-banners");

QDBusMessage readSetting(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kSettings, method);
    call << kNamespace << kShowBanners;
    return call;
}

class PortalBannersWatch final : public DBusBusyFlag {
    Q_OBJECT

public:
    explicit PortalBannersWatch(const QDBusConnection& bus)
        : DBusBusyFlag(bus, kService, QStringLiteral("GNOME's show-banners (desktop portal)")) {}

    ~PortalBannersWatch() override { Unfollow(); }

protected:
    QDBusMessage readCall() const override { return readSetting(QStringLiteral("ReadOne")); }

    std::optional<QDBusMessage> fallbackCall(const QDBusError& error) const override {
        // A portal older than version 2. Its Read wraps the value in one variant too many,
        // which busyFrom takes off with the other.
        if (error.type() != QDBusError::UnknownMethod) return std::nullopt;
        return readSetting(QStringLiteral("Read"));
    }

    std::optional<bool> busyFrom(const QDBusMessage& reply) const override {
        if (reply.arguments().isEmpty()) return std::nullopt;
        const std::optional<bool> showBanners = boolean(reply.arguments().constFirst());
        if (!showBanners) return std::nullopt;
        return !*showBanners;
    }

    bool subscribe(QDBusConnection& bus) override {
        return bus.connect(kService, kPath, kSettings, QStringLiteral("SettingChanged"), {kNamespace},
                           QStringLiteral("ssv"), this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    }

    void unsubscribe(QDBusConnection& bus) override {
        bus.disconnect(kService, kPath, kSettings, QStringLiteral("SettingChanged"), {kNamespace},
                       QStringLiteral("ssv"), this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    }

private slots:
    void settingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value) {
        if (settingsNamespace != kNamespace || key != kShowBanners) return;
        if (const std::optional<bool> showBanners = boolean(value.variant()))
            told(!*showBanners);
        else
            reread();
    }
};

}  // namespace

std::unique_ptr<BusyWatch> NewPortalBannersWatch(const QDBusConnection& bus) {
    return std::make_unique<PortalBannersWatch>(bus);
}

}  // namespace vantrel::platform

#include "portal_banners_watch.moc"
