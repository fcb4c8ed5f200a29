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
#include <algorithm>
#include <optional>

#include "core/debug/debug.h"
#include "core/i18n/translate.h"
#include "core/log/log.h"
#include "ui/main_thread/main_thread.h"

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
const QString kSnoozeKey = QStringLiteral("snooze");
// Notifications whose snooze is still remembered: a server that keeps every notification
// in a history must not make the list grow for as long as the program runs.
constexpr std::size_t kMaxWaiting = 8;
constexpr std::size_t kMaxEarly = 8;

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

// The server's capabilities; nothing (and a log line) when it did not answer. With no server
// running yet, the question has the bus start one.
std::optional<QStringList> capabilities(const QDBusConnection& bus, bool running) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
    call.setAutoStartService(true);
    const QDBusReply<QStringList> caps =
        bus.call(call, QDBus::Block, running ? kCallTimeoutMs : kStartTimeoutMs);
    if (!caps.isValid()) {
        logLine(QStringLiteral("the server did not list its capabilities: ") + describe(caps.error()));
        return std::nullopt;
    }
    return caps.value();
}

}  // namespace

SnoozeButtons::~SnoozeButtons() {
    waiting.clear();
    sending = 0;
    stopIfIdle();
}

bool SnoozeButtons::Listen() {
    if (!listening) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const bool invoked = bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                                         SLOT(actionInvoked(uint, QString)));
        const bool closed = bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                                        SLOT(notificationClosed(uint, uint)));
        if (!invoked || !closed) {
            logLine(QStringLiteral("the bus would not pass on the server's signals: ") +
                    describe(bus.lastError()));
            if (invoked)
                bus.disconnect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                               SLOT(actionInvoked(uint, QString)));
            if (closed)
                bus.disconnect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                               SLOT(notificationClosed(uint, uint)));
            return false;
        }
        listening = true;
    }
    ++sending;
    return true;
}

void SnoozeButtons::Expect(unsigned id, std::function<void()> invoked) {
    if (sending > 0) --sending;
    if (const auto pressed = std::find(early.begin(), early.end(), id); pressed != early.end()) {
        early.erase(pressed);
        stopIfIdle();
        invoked();
        return;
    }
    if (waiting.size() >= kMaxWaiting) waiting.erase(waiting.begin());  // ids only grow: the oldest
    waiting[id] = std::move(invoked);
}

void SnoozeButtons::Forgo() {
    if (sending > 0) --sending;
    stopIfIdle();
}

void SnoozeButtons::actionInvoked(unsigned id, const QString& key) {
    if (key != kSnoozeKey) return;
    const auto it = waiting.find(id);
    if (it == waiting.end()) {
        // Ours, sent a moment ago, whose id the sender has not handed over yet; or another
        // program's, which is forgotten with the next ones.
        if (sending > 0) {
            early.push_back(id);
            if (early.size() > kMaxEarly) early.pop_front();
        }
        return;
    }
    // Once: a server that reports the press twice snoozes once.
    std::function<void()> invoked = std::move(it->second);
    waiting.erase(it);
    stopIfIdle();
    invoked();
}

void SnoozeButtons::notificationClosed(unsigned id, unsigned /*reason*/) {
    if (waiting.erase(id) > 0) stopIfIdle();
}

void SnoozeButtons::stopIfIdle() {
    if (!listening || sending > 0 || !waiting.empty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.disconnect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                   SLOT(actionInvoked(uint, QString)));
    bus.disconnect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                   SLOT(notificationClosed(uint, uint)));
    early.clear();
    listening = false;
}

DBusNotifier::DBusNotifier(std::stop_token s)
    : stop(std::move(s)), buttons(std::make_unique<SnoozeButtons>()) {}

DBusNotifier::~DBusNotifier() = default;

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

Error DBusNotifier::Show(const std::string& title, const std::string& body,
                         const alert::SnoozeAction& snooze) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return Error("no session bus");
    bool running = serverRunning(bus).value_or(false);
    // A server without buttons would show the action's text nowhere, or as plain text.
    QStringList actions;
    if (snooze.Invoked) {
        const std::optional<QStringList> caps = capabilities(bus, running);
        running = running || caps.has_value();
        bool listening = false;
        if (caps && caps->contains(QStringLiteral("actions")) &&
            ui::RunOnMainAndWait(stop, [&] { listening = buttons->Listen(); }) && listening)
            actions << kSnoozeKey << QString::fromStdString(snooze.Label);
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("transient"), false);
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    const QString image = imageUri();
    if (!image.isEmpty()) hints.insert(QStringLiteral("image-path"), image);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << QString::fromStdString(i18n::T("app.name")) << 0u << QString() << QString::fromStdString(title)
         << QString::fromStdString(body) << actions << hints << kServerDefaultTimeout;
    // With no server running, this call is what makes the bus start one.
    call.setAutoStartService(true);
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, running ? kCallTimeoutMs : kStartTimeoutMs);
    if (!actions.isEmpty()) {
        // The snooze waits for its press only once the notification is out. The buttons are
        // told either way, even as the program ends, so they stop listening.
        const bool sent = reply.isValid();
        const uint id = sent ? reply.value() : 0u;
        SnoozeButtons* b = buttons.get();
        std::function<void()> hand = [b, sent, id, invoked = snooze.Invoked] {
            if (sent)
                b->Expect(id, invoked);
            else
                b->Forgo();
        };
        if (!ui::RunOnMainAndWait(stop, hand)) ui::PostTo(b, std::move(hand));
    }
    if (!reply.isValid()) return Error(describe(reply.error()).toStdString());
    return {};
}

std::unique_ptr<alert::Notifier> NewSystemNotifier(QSystemTrayIcon* /*tray*/, std::stop_token stop) {
    return std::make_unique<DBusNotifier>(std::move(stop));
}

}  // namespace vantrel::platform
