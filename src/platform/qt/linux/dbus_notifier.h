// System notifications on Linux desktops: org.freedesktop.Notifications on the session bus.
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>

#include "core/alert/alerter.h"
#include "platform/qt/system_notifier.h"

namespace vantrel::platform {

// The buttons of our notifications (the reminder's snooze, the idle Break's undo), on the
// main thread: which notification ids carry one, under which action key, and what pressing it
// does. The server's ActionInvoked and NotificationClosed signals go to every client, so they
// are listened to only while a notification of ours with a button may still be pressed, or
// one is on its way out.
class NotificationButtons final : public QObject {
    Q_OBJECT

public:
    ~NotificationButtons() override;
    // A notification with a button is about to be sent: listen from now on, so a press that
    // comes before its id is known is not missed. False when the bus refused to tell.
    bool Listen();
    // The notification went out as id: a press of its action key runs invoked, once. Ends a
    // Listen.
    void Expect(unsigned id, const QString& key, std::function<void()> invoked);
    // The notification did not go out. Ends a Listen.
    void Forgo();

    // Whether the server's signals are listened to now.
    bool Listening() const { return listening; }

private slots:
    void actionInvoked(unsigned id, const QString& key);
    void notificationClosed(unsigned id, unsigned reason);

private:
    void stopIfIdle();

    struct Button {
        QString key;
        std::function<void()> invoked;
    };
    std::map<unsigned, Button> waiting;
    // Presses (id and key) that came for ids not yet known, while a notification was on its way
    // out.
    std::deque<std::pair<unsigned, QString>> early;
    int sending = 0;
    bool listening = false;
};

class DBusNotifier final : public SystemNotifier {
public:
    // Made on the main thread. stop: the application's context; a notification being sent
    // as it ends is sent without its snooze.
    explicit DBusNotifier(std::stop_token stop = {});
    ~DBusNotifier() override;

    // True while a notification server owns the service's name on the session bus, or
    // while the bus can start one for it on demand. Two short questions to the bus.
    bool Supported() override;
    // One Notify call from the calling thread (the alerter's, never the main thread): the
    // application's name, its 1024 px icon as the image, not transient, the server's own
    // timeout, and the snooze as the action "snooze" where the server has the "actions"
    // capability. When no server runs yet, the first call has the bus start one and waits
    // for it as long as the bus allows a start to take.
    Error Show(const std::string& title, const std::string& body, const alert::SnoozeAction& snooze) override;
    // "Welcome back" with the Break's length and the action "count-as-focus", sent without
    // blocking: the capabilities are asked first (a server the bus must start for it may take
    // as long as a start may take), and the notice goes out only where they list "actions".
    void ShowIdleBreak(IdleBreakNotice notice) override;

    // The main-thread side of the buttons.
    NotificationButtons& Buttons() { return *buttons; }

private:
    QString imageUri();
    // The Notify call with our name, icon and hints.
    QDBusMessage notifyCall(const QString& title, const QString& body, const QStringList& actions);

    std::mutex iconMutex;  // Show runs on the alerter's thread, ShowIdleBreak on the main thread
    QString iconFile;      // written once, on first use; empty while it could not be
    std::stop_token stop;
    std::unique_ptr<NotificationButtons> buttons;
};

}  // namespace vantrel::platform
