#include "app/notify/dbus_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

#include "core/i18n/translate.h"

namespace vantrel::app {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kCallTimeoutMs = 5000;
constexpr int kServerDefaultTimeout = -1;

}  // namespace

bool DBusNotifier::Supported() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) return false;
    return bus.interface()->isServiceRegistered(kService).value();
}

// The server takes the image by file name: handing it the 1024 px icon's pixels would send
// 4 MiB over the bus at every reminder. The file sits in the user's private runtime
// directory and is written once per run.
QString DBusNotifier::imageUri() {
    if (iconFile.isEmpty()) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (dir.isEmpty() || !QDir(dir).mkpath(QStringLiteral("vantrel"))) return {};
        const QString path = dir + QStringLiteral("/vantrel/vantrel-1024.png");
        QFile icon(QStringLiteral(":/vantrel/icons/vantrel-1024.png"));
        QSaveFile out(path);
        if (!icon.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return {};
        out.write(icon.readAll());
        if (!out.commit()) return {};
        iconFile = path;
    }
    return QUrl::fromLocalFile(iconFile).toString();
}

Error DBusNotifier::Show(const std::string& title, const std::string& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return Error("no session bus");
    QVariantMap hints;
    hints.insert(QStringLiteral("transient"), false);
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    const QString image = imageUri();
    if (!image.isEmpty()) hints.insert(QStringLiteral("image-path"), image);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << QString::fromStdString(i18n::T("app.name")) << 0u << QString() << QString::fromStdString(title)
         << QString::fromStdString(body) << QStringList() << hints << kServerDefaultTimeout;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return Error((reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString());
    return {};
}

}  // namespace vantrel::app
