// The floor under any tray program built with Qt Widgets: an application with one tray
// icon, its tooltip and a one-item menu, and nothing else. The footprint and start-up
// benchmarks run it beside Vantrel, so Vantrel's figures read as what it adds to it.
// With --tick it also wakes once a second, as a program with a plain one-second timer does.
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap face(22, 22);
    face.fill(QColor(0x2b, 0x8a, 0x9e));
    QSystemTrayIcon tray{QIcon(face)};
    tray.setToolTip(QStringLiteral("floor"));
    QMenu menu;
    menu.addAction(QStringLiteral("Quit"), &app, &QApplication::quit);
    tray.setContextMenu(&menu);
    tray.show();
    QTimer tick;
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0) {
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start(1000);
    }
    return QApplication::exec();
}
