// The Linux notifier against a notification server of the test's own, on the private
// session bus that dbus-run-session gives the test: the snooze is offered as the action
// "snooze" only where the server lists the "actions" capability, and a press of it (the
// server's ActionInvoked signal) snoozes once, on the main thread. Show blocks, as it does
// on the alerter's thread, so it runs on a thread of its own while the main thread serves.
// The idle Break's notice goes out from the main thread without blocking, only with its
// action "count-as-focus".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "platform/qt/linux/dbus_notifier.h"

namespace {

using vantrel::Duration;
using namespace std::chrono_literals;

const QString kService = "org.freedesktop.Notifications";
const QString kPath = "/org/freedesktop/Notifications";

class FakeServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList capabilities{"body", "actions"};
    bool refuse = false;
    QStringList lastActions;
    QString lastTitle;
    QString lastBody;
    int notified = 0;
    uint lastId = 0;

public slots:
    uint Notify(const QString&, uint, const QString&, const QString& title, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        ++notified;
        lastTitle = title;
        lastBody = body;
        lastActions = actions;
        if (refuse) {
            sendErrorReply(QDBusError::AccessDenied, "refused by the test");
            return 0;
        }
        return ++lastId;
    }
    QStringList GetCapabilities() { return capabilities; }
    void CloseNotification(uint) {}
};

class DBusNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(serverBus.isConnected()) << "run under dbus-run-session";
        ASSERT_TRUE(serverBus.registerObject(kPath, &server, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serverBus.registerService(kService));
    }
    void TearDown() override {
        notifier.reset();  // before the server goes: it stops listening to it
        serverBus.unregisterService(kService);
        serverBus.unregisterObject(kPath);
    }

    // Show as the alerter calls it: from a thread of its own, the main thread serving.
    vantrel::Error Show(std::function<void()> snooze) {
        vantrel::Error result;
        std::atomic<bool> done = false;
        std::thread worker([&] {
            result = notifier->Show("Vantrel", "Time to stand up", {"Snooze 5 min", std::move(snooze)});
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        return result;
    }
    // The idle Break's notice as the application asks for it, on the main thread: whether it
    // went out, once the notifier has said so.
    std::optional<bool> ShowIdle(Duration length, std::function<void()> countAsFocus) {
        std::optional<bool> shown;
        notifier->ShowIdleBreak({length, std::move(countAsFocus), [&](bool out) { shown = out; }});
        Until([&] { return shown.has_value(); });
        return shown;
    }
    void Emit(const QString& signal, uint id, const QVariant& second) {
        QDBusMessage message = QDBusMessage::createSignal(kPath, kService, signal);
        message << id << second;
        ASSERT_TRUE(serverBus.send(message));
    }
    void Press(uint id, const QString& key = "snooze") { Emit("ActionInvoked", id, key); }
    void Closed(uint id) { Emit("NotificationClosed", id, QVariant::fromValue(2u)); }
    // Serves the bus until done says so; a signal sent after the ones before it arrives after
    // them, so waiting for the last one waits for all.
    bool Until(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    QDBusConnection serverBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-server");
    FakeServer server;
    std::unique_ptr<vantrel::platform::DBusNotifier> notifier =
        std::make_unique<vantrel::platform::DBusNotifier>();
};

TEST_F(DBusNotifierTest, AServerWithButtonsOffersTheSnoozeAndItsPressSnoozesOnceOnTheMainThread) {
    int snoozed = 0;
    int sentinel = 0;
    bool onMain = false;
    ASSERT_FALSE(Show([&] {
        ++snoozed;
        onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
    }));
    const uint first = server.lastId;
    EXPECT_EQ(server.lastActions, (QStringList{"snooze", "Snooze 5 min"}));
    EXPECT_TRUE(notifier->Buttons().Listening());
    ASSERT_FALSE(Show([&] { ++sentinel; }));
    const uint second = server.lastId;

    Press(first, "default");  // another button, or the body clicked
    Press(first + 100);       // another notification's
    Press(first);
    Press(first);  // reported twice by the server
    Press(second);
    ASSERT_TRUE(Until([&] { return sentinel == 1; }));
    EXPECT_EQ(snoozed, 1);
    EXPECT_TRUE(onMain);
    // Nothing of ours is left to press: the server's signals are no longer listened to.
    EXPECT_FALSE(notifier->Buttons().Listening());
}

TEST_F(DBusNotifierTest, NoActionIsSentWithoutTheCapabilityOrWithoutASnooze) {
    struct Case {
        QStringList capabilities;
        bool withSnooze;
    } cases[] = {
        {{"body"}, true},
        {{}, true},
        {{"body", "actions"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capabilities.join(",").toStdString() + (c.withSnooze ? " with" : " without") +
                     " snooze");
        server.capabilities = c.capabilities;
        const int before = server.notified;
        EXPECT_FALSE(Show(c.withSnooze ? std::function<void()>([] {}) : std::function<void()>()));
        EXPECT_EQ(server.notified, before + 1);  // the reminder itself still goes out
        EXPECT_TRUE(server.lastActions.isEmpty());
        EXPECT_FALSE(notifier->Buttons().Listening());
    }
}

TEST_F(DBusNotifierTest, AClosedNotificationIsForgottenAndARefusedOneLeavesNothingListening) {
    int snoozedClosed = 0;
    int sentinel = 0;
    ASSERT_FALSE(Show([&] { ++snoozedClosed; }));
    const uint closed = server.lastId;
    ASSERT_FALSE(Show([&] { ++sentinel; }));
    Closed(closed);
    Press(closed);
    Press(server.lastId);
    ASSERT_TRUE(Until([&] { return sentinel == 1; }));
    EXPECT_EQ(snoozedClosed, 0);
    EXPECT_FALSE(notifier->Buttons().Listening());

    server.refuse = true;
    const vantrel::Error refused = Show([] {});
    ASSERT_TRUE(refused);
    EXPECT_NE(refused.Message().find("refused by the test"), std::string::npos);
    EXPECT_FALSE(notifier->Buttons().Listening());
}

// A press may reach the main thread before the sending thread has handed over the new
// notification's id: it is kept for that id, not lost.
TEST_F(DBusNotifierTest, APressThatComesBeforeTheIdIsKnownStillSnoozes) {
    vantrel::platform::NotificationButtons& buttons = notifier->Buttons();
    // Two notifications on their way out, and a third already known, pressed last.
    ASSERT_TRUE(buttons.Listen());
    ASSERT_TRUE(buttons.Listen());
    ASSERT_TRUE(buttons.Listen());
    int barrier = 0;
    buttons.Expect(43, "snooze", [&] { ++barrier; });
    Press(41);
    Press(42);
    Press(43);
    ASSERT_TRUE(Until([&] { return barrier == 1; }));

    int first = 0;
    int second = 0;
    buttons.Expect(42, "snooze", [&] { ++second; });
    buttons.Expect(41, "snooze", [&] { ++first; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(buttons.Listening());
}

TEST_F(DBusNotifierTest, TheIdleBreakNoticeCarriesItsActionAndItsPressCountsOnceOnTheMainThread) {
    int counted = 0;
    bool onMain = false;
    int snoozed = 0;
    ASSERT_FALSE(Show([&] { ++snoozed; }));  // a reminder with its snooze, waiting beside it
    const uint reminder = server.lastId;
    ASSERT_EQ(ShowIdle(12min + 59s,
                       [&] {
                           ++counted;
                           onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
                       }),
              true);
    const uint notice = server.lastId;
    EXPECT_EQ(server.lastTitle, "Welcome back");
    EXPECT_EQ(server.lastBody, "Your 12 min without keyboard or mouse input counted as a Break.");
    EXPECT_EQ(server.lastActions, (QStringList{"count-as-focus", "Count the last break as Focus"}));

    // Each button answers only on its own notification.
    Press(notice, "snooze");
    Press(reminder, "count-as-focus");
    Press(notice, "default");
    Press(notice, "count-as-focus");
    Press(notice, "count-as-focus");  // reported twice by the server
    ASSERT_TRUE(Until([&] { return counted == 1; }));
    EXPECT_EQ(snoozed, 0);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(notifier->Buttons().Listening()) << "the reminder's snooze may still be pressed";
    Press(reminder);
    ASSERT_TRUE(Until([&] { return snoozed == 1; }));
    EXPECT_EQ(counted, 1);
    EXPECT_FALSE(notifier->Buttons().Listening());
}

TEST_F(DBusNotifierTest, NoIdleBreakNoticeWhereItsActionCannotBeOfferedOrWasRefused) {
    struct Case {
        const char* name;
        QStringList capabilities;
        bool refuse;
        bool server;
        int notifies;  // Notify calls it makes
    } cases[] = {
        {"no actions", {"body"}, false, true, 0},
        {"no capabilities", {}, false, true, 0},
        {"refused", {"body", "actions"}, true, true, 1},
        {"no server", {"body", "actions"}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.capabilities = c.capabilities;
        server.refuse = c.refuse;
        if (!c.server) serverBus.unregisterService(kService);
        const int before = server.notified;
        int counted = 0;
        EXPECT_EQ(ShowIdle(15min, [&] { ++counted; }), false);
        EXPECT_EQ(server.notified, before + c.notifies);
        EXPECT_FALSE(notifier->Buttons().Listening());
        EXPECT_EQ(counted, 0);
        if (!c.server) {
            ASSERT_TRUE(serverBus.registerService(kService));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "dbus_notifier_test.moc"
