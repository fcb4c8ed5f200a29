#include "platform/qt/linux/dbus_busy_flag.h"

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QMetaObject>
#include <utility>

#include "core/debug/debug.h"
#include "core/log/log.h"

namespace vantrel::platform {
namespace {

// A desktop service answers a read in milliseconds; one that takes longer is counted as
// not busy rather than keep the main thread (or the held reminder) waiting.
constexpr int kReadTimeoutMs = 250;

QString describe(const QDBusError& e) {
    return e.name() + QStringLiteral(": ") + e.message();
}

}  // namespace

DBusBusyFlag::DBusBusyFlag(QDBusConnection bus, QString service, QString what)
    : service(std::move(service)), what(std::move(what)), bus(std::move(bus)) {}

// The subclass has unfollowed already: unsubscribing needs its slot, gone by now.
DBusBusyFlag::~DBusBusyFlag() = default;

std::optional<QDBusMessage> DBusBusyFlag::fallbackCall(const QDBusError&) const {
    return std::nullopt;
}

void DBusBusyFlag::Follow(std::function<void()> onChange) {
    this->onChange = std::move(onChange);
    if (following) return;
    following = true;
    busy = false;
    // The signal first: a change after the read is heard, one before it is in the answer.
    subscribed = subscribe(bus);
    if (!subscribed)
        log::Write(QStringLiteral("busy watch: cannot follow %1: %2")
                       .arg(what, describe(bus.lastError()))
                       .toStdString());
    owners = std::make_unique<QDBusServiceWatcher>(service, bus, QDBusServiceWatcher::WatchForOwnerChange);
    connect(owners.get(), &QDBusServiceWatcher::serviceOwnerChanged, this, &DBusBusyFlag::ownerChanged);
    startRead(readCall(), false);
}

void DBusBusyFlag::Unfollow() {
    if (!following) return;
    following = false;
    onChange = nullptr;
    if (subscribed) unsubscribe(bus);
    subscribed = false;
    owners.reset();
    // Its answer, when it comes, is dropped (readFinished deletes the watcher).
    pending = nullptr;
}

reminder::BusyReason DBusBusyFlag::Current() {
    if (!following) return readNow() ? reminder::BusyReason::DoNotDisturb : reminder::BusyReason::None;
    // Right after Follow, or after the service came back: the answer is waited for here (it
    // has its own time limit), and then counts as the latest news.
    while (pending != nullptr) {
        QDBusPendingCallWatcher* watcher = pending;
        const bool fallback = pendingIsFallback;
        pending = nullptr;
        watcher->waitForFinished();
        take(watcher->reply(), !fallback);  // may start the fallback read, waited for in turn
    }
    return busy ? reminder::BusyReason::DoNotDisturb : reminder::BusyReason::None;
}

void DBusBusyFlag::startRead(const QDBusMessage& call, bool fallback) {
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReadTimeoutMs), this);
    pending = watcher;
    pendingIsFallback = fallback;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DBusBusyFlag::readFinished);
}

void DBusBusyFlag::readFinished(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    // An answer to a read that Current took already, or one from before Unfollow.
    if (watcher != pending) return;
    pending = nullptr;
    const bool before = busy;
    take(watcher->reply(), !pendingIsFallback);
    if (busy != before && following && onChange) onChange();
}

bool DBusBusyFlag::take(const QDBusMessage& reply, bool fallbackAllowed) {
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        if (fallbackAllowed) {
            if (std::optional<QDBusMessage> fallback = fallbackCall(error)) {
                startRead(*fallback, true);
                return false;
            }
        }
        debugLine(QStringLiteral("%1 cannot be read (%2); counted as off").arg(what, describe(error)));
        busy = false;
        return true;
    }
    const std::optional<bool> now = busyFrom(reply);
    if (!now) debugLine(QStringLiteral("%1 came as something else than a switch; counted as off").arg(what));
    busy = now.value_or(false);
    debugLine(
        QStringLiteral("%1 says %2").arg(what, busy ? QStringLiteral("busy") : QStringLiteral("not busy")));
    return true;
}

bool DBusBusyFlag::readNow() const {
    if (!bus.isConnected()) return false;
    QDBusMessage reply = bus.call(readCall(), QDBus::Block, kReadTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (std::optional<QDBusMessage> fallback = fallbackCall(QDBusError(reply)))
            reply = bus.call(*fallback, QDBus::Block, kReadTimeoutMs);
    }
    if (reply.type() == QDBusMessage::ErrorMessage) {
        debugLine(
            QStringLiteral("%1 cannot be read (%2); counted as off").arg(what, describe(QDBusError(reply))));
        return false;
    }
    return busyFrom(reply).value_or(false);
}

void DBusBusyFlag::told(bool now) {
    if (!following) return;
    // A change told while the first read is on its way is newer than its answer.
    pending = nullptr;
    debugLine(QStringLiteral("%1 changed to %2")
                  .arg(what, now ? QStringLiteral("busy") : QStringLiteral("not busy")));
    set(now, true);
}

void DBusBusyFlag::reread() {
    if (following) startRead(readCall(), false);
}

void DBusBusyFlag::ownerChanged(const QString&, const QString&, const QString& newOwner) {
    if (!following) return;
    if (newOwner.isEmpty()) {
        debugLine(QStringLiteral("%1 left the bus; counted as off").arg(service));
        pending = nullptr;
        set(false, true);
    } else {
        startRead(readCall(), false);
    }
}

void DBusBusyFlag::set(bool now, bool tell) {
    if (now == busy) return;
    busy = now;
    if (tell && onChange) onChange();
}

void DBusBusyFlag::debugLine(const QString& line) const {
    if (debug::Enabled()) log::Write("busy watch: " + line.toStdString());
}

QVariant DBusBusyFlag::unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<bool> DBusBusyFlag::boolean(const QVariant& value) {
    const QVariant plain = unwrapped(value);
    if (plain.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
    return plain.toBool();
}

}  // namespace vantrel::platform
