#include "platform/qt/linux/dbus_notifier.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>
#include <optional>

#include "core/debug/debug.h"
#include "core/i18n/translate.h"
#include "core/log/log.h"

namespace vantrel::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
// A running server answers at once. One that the bus starts for the call may take as long
// as the bus allows a start to take (25 s by default) before the call is answered.
constexpr int kCallTimeoutMs = 5000;
constexpr int kStartTimeoutMs = 25000;
constexpr int kServerDefaultTimeout = -1;

// Only in debug mode: a desktop without a notification service would otherwise log at every
// reminder.
void logLine(const QString& line) {
    if (debug::Enabled()) log::Write("notification: " + line.toStdString());
}

QString describe(const QDBusError& e) {
    return e.name() + QStringLiteral(": ") + e.message();
}

// One question to the bus itself. QDBusConnection may be used from any thread; the bus's
// QDBusConnectionInterface, a QObject of the connection's thread, is not used here.
QDBusMessage askBus(const QDBusConnection& bus, const QString& method, const QVariantList& args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, method);
    call.setArguments(args);
    return bus.call(call, QDBus::Block, kCallTimeoutMs);
}

// Whether a server owns the name now; nothing (and a log line) when the bus did not say.
std::optional<bool> serverRunning(const QDBusConnection& bus) {
    const QDBusReply<bool> owned = askBus(bus, QStringLiteral("NameHasOwner"), {kService});
    if (!owned.isValid()) {
        logLine(QStringLiteral("the bus did not say whether a server runs: ") + describe(owned.error()));
        return std::nullopt;
    }
    return owned.value();
}

}  // namespace

bool DBusNotifier::Supported() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logLine(QStringLiteral("no session bus: ") + describe(bus.lastError()));
        return false;
    }
    if (serverRunning(bus).value_or(false)) return true;
    // Many desktops start their server on demand: the bus starts it for the first call.
    const QDBusReply<QStringList> activatable = askBus(bus, QStringLiteral("ListActivatableNames"));
    if (!activatable.isValid()) {
        logLine(QStringLiteral("the bus did not list what it can start: ") + describe(activatable.error()));
        return false;
    }
    return activatable.value().contains(kService);
}

// The server takes the image by file name: handing it the 1024 px icon's pixels would send
// 4 MiB over the bus at every reminder. The file sits in the user's private runtime
// directory and is written once per run.
QString DBusNotifier::imageUri() {
    if (iconFile.isEmpty()) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (dir.isEmpty() || !QDir(dir).mkpath(QStringLiteral("vantrel"))) {
            logLine(QStringLiteral("no runtime directory for the icon; sent without an image"));
            return {};
        }
        const QString path = dir + QStringLiteral("/vantrel/vantrel-1024.png");
        QFile icon(QStringLiteral(":/vantrel/icons/vantrel-1024.png"));
        QSaveFile out(path);
        if (!icon.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            logLine(QStringLiteral("the icon could not be written to %1: %2; sent without an image")
                        .arg(path, icon.isOpen() ? out.errorString() : icon.errorString()));
            return {};
        }
        out.write(icon.readAll());
        if (!out.commit()) {
            logLine(QStringLiteral("the icon could not be written to %1: %2; sent without an image")
                        .arg(path, out.errorString()));
            return {};
        }
        iconFile = path;
    }
    return QUrl::fromLocalFile(iconFile).toString();
}

Error DBusNotifier::Show(const std::string& title, const std::string& body) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return Error("no session bus");
    QVariantMap hints;
    hints.insert(QStringLiteral("transient"), false);
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    const QString image = imageUri();
    if (!image.isEmpty()) hints.insert(QStringLiteral("image-path"), image);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << QString::fromStdString(i18n::T("app.name")) << 0u << QString() << QString::fromStdString(title)
         << QString::fromStdString(body) << QStringList() << hints << kServerDefaultTimeout;
    // With no server running, this call is what makes the bus start one.
    call.setAutoStartService(true);
    const bool running = serverRunning(bus).value_or(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, running ? kCallTimeoutMs : kStartTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return Error((reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString());
    return {};
}

std::unique_ptr<alert::Notifier> NewSystemNotifier(QSystemTrayIcon* /*tray*/, std::stop_token /*stop*/) {
    return std::make_unique<DBusNotifier>();
}

}  // namespace vantrel::platform
