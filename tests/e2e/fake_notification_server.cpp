// A stand-in for the desktop's notification server on a private session bus: it owns
// org.freedesktop.Notifications and appends one line per Notify call to the file named on
// its command line, flushed at once, so a test script can read what arrived. Started by hand
// or by the bus on the first call to the name; it quits when its bus goes away.
// Usage: fake_notification_server RECORD_FILE
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit NotificationServer(const QString& path) : record(path) {}

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int expireTimeout) {
        Q_UNUSED(replacesId);
        Q_UNUSED(actions);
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
        };
        QFile out(record);
        if (out.open(QIODevice::Append | QIODevice::Text)) out.write((fields.join('|') + '\n').toUtf8());
        return ++lastId;
    }
    QStringList GetCapabilities() { return {"body"}; }
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = "tests";
        version = "1";
        specVersion = "1.2";
        return "fake-notification-server";
    }
    void CloseNotification(uint) {}

private:
    QString record;
    uint lastId = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fake_notification_server RECORD_FILE\n");
        return 2;
    }
    NotificationServer server(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots) ||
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
