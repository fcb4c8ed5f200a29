// A stand-in for the desktop's notification server on a private session bus: it owns
// org.freedesktop.Notifications and appends one line per Notify call to the file named on
// its command line, flushed at once, so a test script can read what arrived. Started by hand
// or by the bus on the first call to the name; it quits when its bus goes away.
// With --actions it has buttons (the "actions" capability), and a script presses one as the
// user would with the method the real servers lack, InvokeAction(id, key):
//   dbus-send --session --dest=org.freedesktop.Notifications /org/freedesktop/Notifications
//       org.freedesktop.Notifications.InvokeAction uint32:1 string:snooze   (one command)
// It also holds notifications back on demand, as a do-not-disturb mode does: its Inhibited
// property, which a script turns on or off with SetInhibited(on), tells of each change with
// PropertiesChanged:
//   dbus-send --session --dest=org.freedesktop.Notifications /org/freedesktop/Notifications
//       org.freedesktop.Notifications.SetInhibited boolean:true   (one command)
// Usage: fake_notification_server RECORD_FILE [--actions]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ Inhibited)

public:
    NotificationServer(const QString& path, bool buttons) : record(path), buttons(buttons) {}
    bool Inhibited() const { return inhibited; }

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int expireTimeout) {
        Q_UNUSED(replacesId);
        QStringList fields{
            "app=" + appName,
            "icon=" + appIcon,
            "summary=" + summary,
            "body=" + body,
            "image-path=" + hints.value("image-path").toString(),
            "transient=" + (hints.contains("transient") ? hints.value("transient").toString() : "unset"),
            "suppress-sound=" +
                (hints.contains("suppress-sound") ? hints.value("suppress-sound").toString() : "unset"),
            "timeout=" + QString::number(expireTimeout),
            "actions=" + actions.join(','),
            "id=" + QString::number(lastId + 1),
        };
        QFile out(record);
        if (out.open(QIODevice::Append | QIODevice::Text)) out.write((fields.join('|') + '\n').toUtf8());
        return ++lastId;
    }
    QStringList GetCapabilities() { return buttons ? QStringList{"body", "actions"} : QStringList{"body"}; }
    // The user pressed the button of key on notification id, which then closes (reason 2:
    // dismissed by the user).
    void InvokeAction(uint id, const QString& key) {
        emit ActionInvoked(id, key);
        emit NotificationClosed(id, 2);
    }
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = "tests";
        version = "1";
        specVersion = "1.2";
        return "fake-notification-server";
    }
    void CloseNotification(uint) {}
    void SetInhibited(bool on) {
        inhibited = on;
        QDBusMessage changed = QDBusMessage::createSignal(
            "/org/freedesktop/Notifications", "org.freedesktop.DBus.Properties", "PropertiesChanged");
        changed << QString("org.freedesktop.Notifications") << QVariantMap{{"Inhibited", on}} << QStringList();
        QDBusConnection::sessionBus().send(changed);
    }

private:
    QString record;
    bool buttons;
    bool inhibited = false;
    uint lastId = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool buttons = argc == 3 && QByteArray(argv[2]) == "--actions";
    if (argc != 2 && !buttons) {
        std::fprintf(stderr, "usage: fake_notification_server RECORD_FILE [--actions]\n");
        return 2;
    }
    NotificationServer server(QString::fromLocal8Bit(argv[1]), buttons);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/org/freedesktop/Notifications", &server,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) ||
        !bus.registerService("org.freedesktop.Notifications")) {
        std::fprintf(stderr, "fake_notification_server: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // A server the bus started is no child of the test: it must not outlive the bus.
    if (!bus.connect(QString(), "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local", "Disconnected",
                     &app, SLOT(quit()))) {
        std::fprintf(stderr, "fake_notification_server: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_notification_server.moc"
