// Whether the user is busy, as a Linux desktop tells it: full-screen windows under a real
// window manager (openbox) on the virtual display, and a notification server and a desktop
// portal played by this program on the private session bus that with_window_manager.sh
// starts. Nothing here waits for time to pass: each step waits for what it caused.
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QVariantMap>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/qt/busy_watch.h"

#include "run_until.h"

namespace vantrel::platform {
namespace {

using reminder::BusyReason;

using testing::runUntil;

// Counts the watch's calls.
struct Calls {
    int count = 0;
    std::function<void()> Counter() {
        return [this] { ++count; };
    }
};

// ---------------------------------------------------------------------------------------
// X11

xcb_connection_t* qtConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root() {
    return xcb_setup_roots_iterator(xcb_get_setup(qtConnection())).data->root;
}

xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = qtConnection();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return a;
}

xcb_window_t activeWindow() {
    xcb_connection_t* c = qtConnection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t window = XCB_NONE;
    if (reply != nullptr && xcb_get_property_value_length(reply) >= 4)
        window = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return window;
}

// Whether the window manager has put _NET_WM_STATE_FULLSCREEN on the window.
bool hasFullScreenState(xcb_window_t window) {
    xcb_connection_t* c = qtConnection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    bool found = false;
    if (reply != nullptr) {
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(states, states + count, atom("_NET_WM_STATE_FULLSCREEN")) != states + count;
    }
    std::free(reply);
    return found;
}

// This program's event mask on a window (each X client has its own).
uint32_t ourMask(xcb_window_t window) {
    xcb_connection_t* c = qtConnection();
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const uint32_t mask = reply != nullptr ? reply->your_event_mask : 0;
    std::free(reply);
    return mask;
}

// Asks the window manager to make the window full-screen or not, as an application does.
void requestFullScreen(xcb_window_t window, bool on) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    message.data.data32[1] = atom("_NET_WM_STATE_FULLSCREEN");
    message.data.data32[3] = 1;  // from a normal application
    xcb_send_event(qtConnection(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(qtConnection());
}

// The window's title, "" when it has none or is gone.
QByteArray titleOf(xcb_window_t window) {
    xcb_connection_t* c = qtConnection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64), nullptr);
    QByteArray title;
    if (reply != nullptr)
        title = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

// An xterm window with a title of its own, made active by the window manager as it maps.
class Xterm {
public:
    explicit Xterm(bool fullScreen) : title("busy-watch-test-" + QByteArray::number(++made)) {
        QStringList args{QStringLiteral("-title"), QString::fromLatin1(title)};
        if (fullScreen) args << QStringLiteral("-fullscreen");
        process.start(QStringLiteral("xterm"), args);
    }
    ~Xterm() { Close(); }
    void Close() {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        process.waitForFinished(5000);
    }
    // Its window once it is the active one; none if it does not become active.
    xcb_window_t WaitUntilActive() {
        if (!process.waitForStarted(5000)) return XCB_NONE;
        xcb_window_t window = XCB_NONE;
        runUntil([&] {
            window = activeWindow();
            return titleOf(window) == title;
        });
        return titleOf(window) == title ? window : XCB_NONE;
    }

private:
    static inline int made = 0;
    QByteArray title;
    QProcess process;
};

class BusyWatchFullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_NE(atom("_NET_ACTIVE_WINDOW"), static_cast<xcb_atom_t>(XCB_NONE));
        watch = MakeBusyWatch();
    }

    std::unique_ptr<BusyWatch> watch;
    Calls calls;
};

TEST_F(BusyWatchFullScreenTest, FollowsTheActiveWindowIntoFullScreenAndBack) {
    EXPECT_EQ(watch->Current(), BusyReason::None) << "no window at all";
    const uint32_t rootMaskBefore = ourMask(root());
    watch->Follow(calls.Counter());
    EXPECT_EQ(watch->Current(), BusyReason::None);

    Xterm normal(false);
    const xcb_window_t window = normal.WaitUntilActive();
    ASSERT_NE(window, static_cast<xcb_window_t>(XCB_NONE));
    EXPECT_EQ(watch->Current(), BusyReason::None) << "an active window that is not full-screen";

    // The same window, full-screen at its own request, and back.
    requestFullScreen(window, true);
    ASSERT_TRUE(runUntil([&] { return calls.count == 1 && watch->Current() == BusyReason::FullScreen; }))
        << "calls: " << calls.count;
    requestFullScreen(window, false);
    ASSERT_TRUE(runUntil([&] { return calls.count == 2 && watch->Current() == BusyReason::None; }))
        << "calls: " << calls.count;
    normal.Close();

    // A window that starts full-screen, then closes.
    Xterm full(true);
    const xcb_window_t fullWindow = full.WaitUntilActive();
    ASSERT_TRUE(runUntil([&] { return calls.count == 3 && watch->Current() == BusyReason::FullScreen; }))
        << "calls: " << calls.count;
    EXPECT_TRUE(ourMask(fullWindow) & XCB_EVENT_MASK_PROPERTY_CHANGE) << "followed by its property changes";
    full.Close();
    ASSERT_TRUE(runUntil([&] { return calls.count == 4 && watch->Current() == BusyReason::None; }))
        << "calls: " << calls.count;

    watch->Unfollow();
    EXPECT_EQ(ourMask(root()), rootMaskBefore) << "Qt's own selection on the root stays as it was";
}

TEST_F(BusyWatchFullScreenTest, UnfollowTakesBackItsSelectionsAndTellsNothingMore) {
    Xterm full(true);
    const xcb_window_t window = full.WaitUntilActive();
    ASSERT_NE(window, static_cast<xcb_window_t>(XCB_NONE));
    ASSERT_TRUE(runUntil([&] { return watch->Current() == BusyReason::FullScreen; }))
        << "read afresh while not followed";
    const uint32_t rootMaskBefore = ourMask(root());

    watch->Follow(calls.Counter());
    watch->Follow(calls.Counter());  // twice is once
    EXPECT_EQ(watch->Current(), BusyReason::FullScreen) << "known from the start of following";
    EXPECT_TRUE(ourMask(window) & XCB_EVENT_MASK_PROPERTY_CHANGE);
    watch->Unfollow();
    EXPECT_EQ(ourMask(window), 0u) << "nothing of the other program's window is selected any more";
    EXPECT_EQ(ourMask(root()), rootMaskBefore);

    requestFullScreen(window, false);
    ASSERT_TRUE(runUntil([&] { return watch->Current() == BusyReason::None; })) << "read afresh";
    // The window manager's property change reached this program before the answer to the
    // read above: whatever it woke is dispatched by now.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.count, 0);
}

TEST_F(BusyWatchFullScreenTest, ThisProgramsOwnFullScreenWindowIsNoOtherWork) {
    QWindow prompt;
    prompt.showFullScreen();
    ASSERT_TRUE(
        runUntil([&] { return activeWindow() == prompt.winId() && hasFullScreenState(prompt.winId()); }));
    EXPECT_EQ(watch->Current(), BusyReason::None) << "read while not followed";
    watch->Follow(calls.Counter());
    EXPECT_EQ(watch->Current(), BusyReason::None) << "followed";
    watch->Unfollow();
}

// ---------------------------------------------------------------------------------------
// D-Bus: the stand-ins own their names on connections of their own, as another program would.

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kBannersNamespace = QStringLiteral("org.gnome.desktop.notifications");

class InhibitingServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ inhibited)

public:
    bool inhibited() const { return value; }
    std::atomic<bool> value = false;  // set by the test, read on the service's thread

public slots:
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

// An older server: no Inhibited property.
class PlainServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public slots:
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

// The portal's settings; an unknown key is the portal's NotFound error.
class SettingsStore : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    QVariantMap values;  // "namespace key" -> value

protected:
    QVariant lookup(const QString& settingsNamespace, const QString& key) {
        const QString name = settingsNamespace + ' ' + key;
        if (!values.contains(name))
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("no such key"));
        return values.value(name, false);
    }
};

class PortalSettings : public SettingsStore {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public slots:
    QDBusVariant ReadOne(const QString& settingsNamespace, const QString& key) {
        return QDBusVariant(lookup(settingsNamespace, key));
    }
};

// A portal of version 1: Read only, whose value comes in two variants.
class OldPortalSettings : public SettingsStore {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public slots:
    QDBusVariant Read(const QString& settingsNamespace, const QString& key) {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(lookup(settingsNamespace, key))));
    }
};

// A portal that takes every question and never answers.
class SilentPortalSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public slots:
    QDBusVariant ReadOne(const QString&, const QString&) {
        setDelayedReply(true);
        return {};
    }
};

// Another program on the bus, serving one object under one name until it leaves. The object
// answers on a thread of its own, as it would in its own process: the watch may wait for
// an answer on the main thread.
class Service {
public:
    Service(const QString& connectionName, const QString& serviceName, const QString& path, QObject* object,
            QDBusConnection::RegisterOptions options)
        : name(connectionName),
          bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)),
          service(serviceName),
          path(path),
          object(object) {
        thread.start();
        object->moveToThread(&thread);
        EXPECT_TRUE(bus.isConnected());
        EXPECT_TRUE(bus.registerObject(path, object, options));
        EXPECT_TRUE(bus.registerService(service)) << service.toStdString();
    }
    ~Service() { Leave(); }

    void Leave() {
        if (!bus.isConnected()) return;
        bus.unregisterService(service);
        bus.unregisterObject(path);
        QDBusConnection::disconnectFromBus(name);
        bus = QDBusConnection(name);
        // Handed back to the test, which owns it.
        QThread* main = QThread::currentThread();
        QMetaObject::invokeMethod(
            object, [o = object, main] { o->moveToThread(main); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    void Emit(const QString& interface, const QString& member, const QVariantList& args) {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        signal.setArguments(args);
        EXPECT_TRUE(bus.send(signal));
    }

    QDBusConnection& Bus() { return bus; }

private:
    QString name;
    QDBusConnection bus;
    QString service, path;
    QObject* object;
    QThread thread;
};

// Every message the bus had routed to this program before now has been read by Qt's D-Bus
// thread and is waiting in the main loop, which this runs.
void drainSessionBus(QDBusConnection& from) {
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    from.call(ping);
    QDBusConnection::sessionBus().call(ping);
    QCoreApplication::processEvents();
}

QVariantList propertiesChanged(const QVariantMap& changed, const QStringList& invalidated) {
    return {kNotifications, changed, invalidated};
}

QVariantList settingChanged(const QString& settingsNamespace, const QString& key, bool value) {
    return {settingsNamespace, key, QVariant::fromValue(QDBusVariant(value))};
}

std::unique_ptr<Service> serveNotifications(QObject* object) {
    return std::make_unique<Service>(QStringLiteral("notifications"), kNotifications, kNotificationsPath,
                                     object,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
}
std::unique_ptr<Service> servePortal(QObject* object) {
    return std::make_unique<Service>(QStringLiteral("portal"), kPortal, kPortalPath, object,
                                     QDBusConnection::ExportAllSlots);
}

class BusyWatchDBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        watch = MakeBusyWatch();
    }

    std::unique_ptr<BusyWatch> watch;
    Calls calls;
};

TEST_F(BusyWatchDBusTest, ReadsEachSwitchWhenAskedAndRightAfterFollowing) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Service>()> serve;
        BusyReason expected;
    };
    InhibitingServer inhibiting, free;
    inhibiting.value = true;
    PlainServer plain;
    PortalSettings bannersOff, bannersOn, withoutKey, wrongType;
    bannersOff.values[kBannersNamespace + " show-banners"] = false;
    bannersOn.values[kBannersNamespace + " show-banners"] = true;
    wrongType.values[kBannersNamespace + " show-banners"] = QStringLiteral("false");
    OldPortalSettings oldBannersOff;
    oldBannersOff.values[kBannersNamespace + " show-banners"] = false;
    const Case cases[] = {
        {"nothing on the bus", [] { return nullptr; }, BusyReason::None},
        {"Inhibited true", [&] { return serveNotifications(&inhibiting); }, BusyReason::DoNotDisturb},
        {"Inhibited false", [&] { return serveNotifications(&free); }, BusyReason::None},
        {"a server without Inhibited", [&] { return serveNotifications(&plain); }, BusyReason::None},
        {"show-banners false", [&] { return servePortal(&bannersOff); }, BusyReason::DoNotDisturb},
        {"show-banners true", [&] { return servePortal(&bannersOn); }, BusyReason::None},
        {"a portal without the key", [&] { return servePortal(&withoutKey); }, BusyReason::None},
        {"show-banners as text", [&] { return servePortal(&wrongType); }, BusyReason::None},
        {"show-banners false on a portal of version 1", [&] { return servePortal(&oldBannersOff); },
         BusyReason::DoNotDisturb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Service> service = c.serve();
        EXPECT_EQ(watch->Current(), c.expected) << "read while not followed";
        watch->Follow(calls.Counter());
        EXPECT_EQ(watch->Current(), c.expected) << "read right after following";
        watch->Unfollow();
        watch->Follow(calls.Counter());
        // Left alone, the first answer arrives by itself and is told when it says busy.
        if (c.expected != BusyReason::None) {
            EXPECT_TRUE(runUntil([&] { return calls.count == 1; }));
        }
        EXPECT_EQ(watch->Current(), c.expected) << "read through the main loop";
        watch->Unfollow();
        calls.count = 0;
    }
}

TEST_F(BusyWatchDBusTest, FollowsTheNotificationServersInhibited) {
    InhibitingServer server;
    std::unique_ptr<Service> service = serveNotifications(&server);
    watch->Follow(calls.Counter());
    EXPECT_EQ(watch->Current(), BusyReason::None);

    server.value = true;
    service->Emit(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  propertiesChanged({{QStringLiteral("Inhibited"), true}}, {}));
    ASSERT_TRUE(runUntil([&] { return calls.count == 1; }));
    EXPECT_EQ(watch->Current(), BusyReason::DoNotDisturb);

    // Told as changed, without the value: read again.
    server.value = false;
    service->Emit(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  propertiesChanged({}, {QStringLiteral("Inhibited")}));
    ASSERT_TRUE(runUntil([&] { return calls.count == 2; }));
    EXPECT_EQ(watch->Current(), BusyReason::None);

    // Another program's word is not the server's.
    InhibitingServer other;
    Service impostor(QStringLiteral("impostor"), QStringLiteral("org.example.Impostor"), kNotificationsPath,
                     &other, QDBusConnection::ExportAllProperties);
    impostor.Emit(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  propertiesChanged({{QStringLiteral("Inhibited"), true}}, {}));
    drainSessionBus(impostor.Bus());
    EXPECT_EQ(calls.count, 2);
    EXPECT_EQ(watch->Current(), BusyReason::None);

    // A server that leaves while inhibited takes its do-not-disturb with it; one that comes is read.
    server.value = true;
    service->Emit(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  propertiesChanged({{QStringLiteral("Inhibited"), true}}, {}));
    ASSERT_TRUE(runUntil([&] { return calls.count == 3; }));
    service->Leave();
    ASSERT_TRUE(runUntil([&] { return calls.count == 4; }));
    EXPECT_EQ(watch->Current(), BusyReason::None);
    service = serveNotifications(&server);
    ASSERT_TRUE(runUntil([&] { return calls.count == 5; }));
    EXPECT_EQ(watch->Current(), BusyReason::DoNotDisturb);

    // Not followed: no more calls.
    watch->Unfollow();
    server.value = false;
    service->Emit(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                  propertiesChanged({{QStringLiteral("Inhibited"), false}}, {}));
    drainSessionBus(service->Bus());
    EXPECT_EQ(calls.count, 5);
    EXPECT_EQ(watch->Current(), BusyReason::None) << "read afresh";
}

TEST_F(BusyWatchDBusTest, FollowsGnomesShowBannersThroughThePortal) {
    PortalSettings portal;
    portal.values[kBannersNamespace + " show-banners"] = true;
    std::unique_ptr<Service> service = servePortal(&portal);
    watch->Follow(calls.Counter());
    EXPECT_EQ(watch->Current(), BusyReason::None);

    // Other settings, and the same key in another namespace, are not do-not-disturb.
    service->Emit(
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"),
        settingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("show-banners"), false));
    service->Emit(QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"),
                  settingChanged(kBannersNamespace, QStringLiteral("show-in-lock-screen"), false));
    drainSessionBus(service->Bus());
    EXPECT_EQ(calls.count, 0);

    service->Emit(QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"),
                  settingChanged(kBannersNamespace, QStringLiteral("show-banners"), false));
    ASSERT_TRUE(runUntil([&] { return calls.count == 1; }));
    EXPECT_EQ(watch->Current(), BusyReason::DoNotDisturb);
    service->Emit(QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"),
                  settingChanged(kBannersNamespace, QStringLiteral("show-banners"), true));
    ASSERT_TRUE(runUntil([&] { return calls.count == 2; }));
    EXPECT_EQ(watch->Current(), BusyReason::None);
}

// The bus's own limit is 25 s; the watch's is far shorter. Not a measure of speed: a hang.
TEST_F(BusyWatchDBusTest, AServiceThatNeverAnswersHoldsNothingUp) {
    SilentPortalSettings silent;
    std::unique_ptr<Service> service = servePortal(&silent);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(watch->Current(), BusyReason::None) << "read while not followed";
    watch->Follow(calls.Counter());
    EXPECT_EQ(watch->Current(), BusyReason::None) << "read right after following";
    EXPECT_LT(elapsed.elapsed(), 5000);
    watch->Unfollow();
}

TEST_F(BusyWatchDBusTest, AFullScreenWindowSaysMoreThanDoNotDisturb) {
    InhibitingServer server;
    server.value = true;
    std::unique_ptr<Service> service = serveNotifications(&server);
    EXPECT_EQ(watch->Current(), BusyReason::DoNotDisturb);
    Xterm full(true);
    ASSERT_NE(full.WaitUntilActive(), static_cast<xcb_window_t>(XCB_NONE));
    EXPECT_TRUE(runUntil([&] { return watch->Current() == BusyReason::FullScreen; }));
}

}  // namespace
}  // namespace vantrel::platform

#include "busy_watch_test.moc"
