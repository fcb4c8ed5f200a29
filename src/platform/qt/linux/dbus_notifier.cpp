#include "platform/qt/linux/dbus_notifier.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <chrono>
#include <cstdint>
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
const QString kCountAsFocusKey = QStringLiteral("count-as-focus");
const QString kActionsCapability = QStringLiteral("actions");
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

NotificationButtons::~NotificationButtons() {
    waiting.clear();
    sending = 0;
    stopIfIdle();
}

bool NotificationButtons::Listen() {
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

void NotificationButtons::Expect(unsigned id, const QString& key, std::function<void()> invoked) {
    if (sending > 0) --sending;
    if (const auto pressed = std::find(early.begin(), early.end(), std::pair(id, key));
        pressed != early.end()) {
        early.erase(pressed);
        stopIfIdle();
        if (invoked) invoked();
        return;
    }
    if (waiting.size() >= kMaxWaiting) waiting.erase(waiting.begin());  // ids only grow: the oldest
    waiting[id] = Button{key, std::move(invoked)};
}

void NotificationButtons::Forgo() {
    if (sending > 0) --sending;
    stopIfIdle();
}

void NotificationButtons::actionInvoked(unsigned id, const QString& key) {
    if (key != kSnoozeKey && key != kCountAsFocusKey) return;  // the body clicked, or not ours
    const auto it = waiting.find(id);
    if (it == waiting.end()) {
        // Ours, sent a moment ago, whose id the sender has not handed over yet; or another
        // program's, which is forgotten with the next ones.
        if (sending > 0) {
            early.emplace_back(id, key);
            if (early.size() > kMaxEarly) early.pop_front();
        }
        return;
    }
    if (it->second.key != key) return;
    // Once: a server that reports the press twice runs it once.
    std::function<void()> invoked = std::move(it->second.invoked);
    waiting.erase(it);
    stopIfIdle();
    if (invoked) invoked();
}

void NotificationButtons::notificationClosed(unsigned id, unsigned /*reason*/) {
    if (waiting.erase(id) > 0) stopIfIdle();
}

void NotificationButtons::stopIfIdle() {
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
    : stop(std::move(s)), buttons(std::make_unique<NotificationButtons>()) {}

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
    const std::lock_guard once(iconMutex);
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

QDBusMessage DBusNotifier::notifyCall(const QString& title, const QString& body, const QStringList& actions) {
    QVariantMap hints;
    hints.insert(QStringLiteral("transient"), false);
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    const QString image = imageUri();
    if (!image.isEmpty()) hints.insert(QStringLiteral("image-path"), image);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << QString::fromStdString(i18n::T("app.name")) << 0u << QString() << title << body << actions
         << hints << kServerDefaultTimeout;
    // With no server running, this call is what makes the bus start one.
    call.setAutoStartService(true);
    return call;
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
        if (caps && caps->contains(kActionsCapability) &&
            ui::RunOnMainAndWait(stop, [&] { listening = buttons->Listen(); }) && listening)
            actions << kSnoozeKey << QString::fromStdString(snooze.Label);
    }
    const QDBusMessage call =
        notifyCall(QString::fromStdString(title), QString::fromStdString(body), actions);
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, running ? kCallTimeoutMs : kStartTimeoutMs);
    if (!actions.isEmpty()) {
        // The snooze waits for its press only once the notification is out. The buttons are
        // told either way, even as the program ends, so they stop listening.
        const bool sent = reply.isValid();
        const uint id = sent ? reply.value() : 0u;
        NotificationButtons* b = buttons.get();
        std::function<void()> hand = [b, sent, id, invoked = snooze.Invoked] {
            if (sent)
                b->Expect(id, kSnoozeKey, invoked);
            else
                b->Forgo();
        };
        if (!ui::RunOnMainAndWait(stop, hand)) ui::PostTo(b, std::move(hand));
    }
    if (!reply.isValid()) return Error(describe(reply.error()).toStdString());
    return {};
}

void DBusNotifier::ShowIdleBreak(IdleBreakNotice notice) {
    auto done = [tell = notice.Done](bool shown) {
        if (tell) tell(shown);
    };
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !notice.CountAsFocus) {
        logLine(QStringLiteral("the idle Break's notice not shown: ") +
                (notice.CountAsFocus ? describe(bus.lastError()) : QStringLiteral("no action to offer")));
        done(false);
        return;
    }
    QDBusMessage ask =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
    ask.setAutoStartService(true);
    // The watchers belong to the buttons: once the notifier is gone, no answer runs anything.
    auto* asked = new QDBusPendingCallWatcher(bus.asyncCall(ask, kStartTimeoutMs), buttons.get());
    QObject::connect(
        asked, &QDBusPendingCallWatcher::finished, buttons.get(),
        [this, bus, notice = std::move(notice), done](QDBusPendingCallWatcher* answer) {
            answer->deleteLater();
            const QDBusPendingReply<QStringList> caps = *answer;
            if (caps.isError() || !caps.value().contains(kActionsCapability)) {
                logLine(QStringLiteral("the idle Break's notice not shown: ") +
                        (caps.isError() ? describe(caps.error())
                                        : QStringLiteral("the server offers no actions")));
                done(false);
                return;
            }
            if (stop.stop_requested() || !buttons->Listen()) {
                done(false);
                return;
            }
            const std::int64_t minutes = std::chrono::floor<std::chrono::minutes>(notice.Length).count();
            const QString title = QString::fromStdString(i18n::T("notify.idle_break.title"));
            const QString body = QString::fromStdString(
                i18n::Tf("notify.idle_break.body", i18n::Tf("settings.idle_after.minutes", minutes)));
            const QStringList actions{kCountAsFocusKey,
                                      QString::fromStdString(i18n::T("menu.count_break_as_focus"))};
            auto* sent = new QDBusPendingCallWatcher(
                bus.asyncCall(notifyCall(title, body, actions), kCallTimeoutMs), buttons.get());
            QObject::connect(sent, &QDBusPendingCallWatcher::finished, buttons.get(),
                             [this, invoked = notice.CountAsFocus, done](QDBusPendingCallWatcher* out) {
                                 out->deleteLater();
                                 const QDBusPendingReply<uint> reply = *out;
                                 if (reply.isError()) {
                                     buttons->Forgo();
                                     logLine(QStringLiteral("the idle Break's notice was refused: ") +
                                             describe(reply.error()));
                                     done(false);
                                     return;
                                 }
                                 buttons->Expect(reply.value(), kCountAsFocusKey, invoked);
                                 done(true);
                             });
        });
}

std::unique_ptr<SystemNotifier> NewSystemNotifier(QSystemTrayIcon* /*tray*/, std::stop_token stop) {
    return std::make_unique<DBusNotifier>(std::move(stop));
}

}  // namespace vantrel::platform
