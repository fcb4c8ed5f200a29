// Stand-ins for the services that tell a desktop program about lock and sleep, on private
// buses: logind (org.freedesktop.login1: the Manager with GetSession, GetSessionByPID and
// PrepareForSleep, and one login session with Lock, Unlock and LockedHint) on the bus in
// DBUS_SYSTEM_BUS_ADDRESS, and the screensavers (org.freedesktop.ScreenSaver,
// org.gnome.ScreenSaver) on the session bus. A bus that cannot be reached is left out, with
// a line on standard error.
//
// It emits what it is told on standard input, one command per line:
//   lock | unlock                      the session's Lock / Unlock signal
//   sleep | wake                       PrepareForSleep(true) / PrepareForSleep(false)
//   locked-hint true|false             LockedHint set, PropertiesChanged sent
//   screensaver true|false [PATH]      org.freedesktop.ScreenSaver ActiveChanged, at PATH
//                                      (default /org/freedesktop/ScreenSaver)
//   gnome-screensaver true|false       org.gnome.ScreenSaver ActiveChanged
// and answers each on standard output with "sent <command>" once it is on the bus, or on
// standard error with what was wrong. "ready" comes first, once the names are owned. It
// quits at the end of its input or when a bus goes away.
// The session is "c1" at /org/freedesktop/login1/session/c1; GetSession knows only "c1",
// GetSessionByPID gives it for any process.
// Usage: fake_session_services
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

const QString kSessionId = QStringLiteral("c1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");

void fail(const QString& line) {
    std::fprintf(stderr, "fake_session_services: %s\n", qPrintable(line));
    std::fflush(stderr);
}

class Manager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:
    QDBusObjectPath GetSession(const QString& id) {
        if (id != kSessionId) {
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                           QStringLiteral("No session '%1' known").arg(id));
            return {};
        }
        return QDBusObjectPath(kSessionPath);
    }
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(kSessionPath); }
};

class Session : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(bool LockedHint READ LockedHint)

public:
    QString Id() const { return kSessionId; }
    bool LockedHint() const { return lockedHint; }
    bool lockedHint = false;
};

// An object at the screensaver paths, so that the names have something to serve.
class ScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public slots:
    bool GetActive() { return false; }
};

class Services : public QObject {
    Q_OBJECT

public:
    Services() : system(QDBusConnection::systemBus()), session(QDBusConnection::sessionBus()) {}

    bool Register() {
        bool any = false;
        if (!system.isConnected()) {
            fail(QStringLiteral("no system bus: ") + system.lastError().message());
        } else if (!system.registerObject(kManagerPath, &manager, QDBusConnection::ExportAllSlots) ||
                   !system.registerObject(kSessionPath, &loginSession,
                                          QDBusConnection::ExportAllProperties) ||
                   !system.registerService(QStringLiteral("org.freedesktop.login1"))) {
            fail(QStringLiteral("login1: ") + system.lastError().message());
            return false;
        } else {
            any = quitWhenGone(system);
        }
        if (!session.isConnected()) {
            fail(QStringLiteral("no session bus: ") + session.lastError().message());
        } else if (!session.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver,
                                           QDBusConnection::ExportAllSlots) ||
                   !session.registerObject(QStringLiteral("/ScreenSaver"), &screenSaver,
                                           QDBusConnection::ExportAllSlots) ||
                   !session.registerObject(QStringLiteral("/org/gnome/ScreenSaver"), &screenSaver,
                                           QDBusConnection::ExportAllSlots) ||
                   !session.registerService(QStringLiteral("org.freedesktop.ScreenSaver")) ||
                   !session.registerService(QStringLiteral("org.gnome.ScreenSaver"))) {
            fail(QStringLiteral("screensaver: ") + session.lastError().message());
            return false;
        } else {
            any = quitWhenGone(session) || any;
        }
        return any;
    }

public slots:
    void Run(const QString& line) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) return;
        const QString& command = words[0];
        const bool flag = words.size() > 1 && words[1] == QStringLiteral("true");
        const bool flagGiven = words.size() > 1 && (flag || words[1] == QStringLiteral("false"));
        bool sent = false;
        if (command == QStringLiteral("lock") || command == QStringLiteral("unlock")) {
            sent = emitOn(
                system, kSessionPath, QStringLiteral("org.freedesktop.login1.Session"),
                command == QStringLiteral("lock") ? QStringLiteral("Lock") : QStringLiteral("Unlock"), {});
        } else if (command == QStringLiteral("sleep") || command == QStringLiteral("wake")) {
            sent = emitOn(system, kManagerPath, QStringLiteral("org.freedesktop.login1.Manager"),
                          QStringLiteral("PrepareForSleep"), {command == QStringLiteral("sleep")});
        } else if (command == QStringLiteral("locked-hint") && flagGiven) {
            loginSession.lockedHint = flag;
            QVariantMap changed{{QStringLiteral("LockedHint"), flag}};
            sent = emitOn(system, kSessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                          QStringLiteral("PropertiesChanged"),
                          {QStringLiteral("org.freedesktop.login1.Session"), changed, QStringList()});
        } else if (command == QStringLiteral("screensaver") && flagGiven) {
            const QString path = words.size() > 2 ? words[2] : QStringLiteral("/org/freedesktop/ScreenSaver");
            sent = emitOn(session, path, QStringLiteral("org.freedesktop.ScreenSaver"),
                          QStringLiteral("ActiveChanged"), {flag});
        } else if (command == QStringLiteral("gnome-screensaver") && flagGiven) {
            sent = emitOn(session, QStringLiteral("/org/gnome/ScreenSaver"),
                          QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"), {flag});
        } else {
            fail(QStringLiteral("unknown command: ") + line);
            return;
        }
        if (!sent) return;
        std::printf("sent %s\n", qPrintable(line));
        std::fflush(stdout);
    }

private:
    bool quitWhenGone(QDBusConnection& bus) {
        // Started by a test that may fail before it stops us: never outlive the bus.
        if (!bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                         QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"),
                         QCoreApplication::instance(), SLOT(quit()))) {
            fail(bus.lastError().message());
            return false;
        }
        return true;
    }

    static bool emitOn(QDBusConnection& bus, const QString& path, const QString& interface,
                       const QString& name, const QVariantList& args) {
        if (!bus.isConnected()) {
            fail(QStringLiteral("%1: its bus is not there").arg(name));
            return false;
        }
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(args);
        if (!bus.send(signal)) {
            fail(QStringLiteral("%1: %2").arg(name, bus.lastError().message()));
            return false;
        }
        // send only queues it: a call to the bus after it is answered once the signal has
        // reached the bus, so "sent" is true when it is printed.
        bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        return true;
    }

    QDBusConnection system;
    QDBusConnection session;
    Manager manager;
    Session loginSession;
    ScreenSaver screenSaver;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Services services;
    if (!services.Register()) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    // Standard input is read on a thread of its own, whatever it is (a pipe, a FIFO, a
    // terminal), and each line is handed to the main thread in turn.
    std::thread reader([&services] {
        std::string line;
        while (std::getline(std::cin, line))
            QMetaObject::invokeMethod(&services, "Run", Qt::QueuedConnection,
                                      Q_ARG(QString, QString::fromStdString(line)));
        QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
    });
    reader.detach();
    const int code = app.exec();
    // The reader may still be blocked on its input: end here, before anything it uses goes.
    std::fflush(stdout);
    std::_Exit(code);
}

#include "fake_session_services.moc"
