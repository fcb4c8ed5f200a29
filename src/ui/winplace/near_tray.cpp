#include "ui/winplace/near_tray.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

#include "core/winplace/near_tray.h"
#include "ui/winplace/screens.h"

namespace vantrel::winplace {

void NearTray(QSystemTrayIcon* tray, QWidget* window) {
    if (window == nullptr) return;
    const Bounds icon = tray != nullptr ? BoundsOf(tray->geometry()) : Bounds{};
    const int width = window->width();
    const int height = window->height();

    if (!TrayBoundsKnown(icon)) {
        // The user has just clicked the tray menu, so the pointer's screen is the tray's.
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (screen == nullptr) screen = window->screen();
        if (screen == nullptr) return;
        const Position p = CentredIn(BoundsOf(screen->availableGeometry()), width, height);
        window->move(p.x, p.y);
        return;
    }

    QScreen* screen = ScreenNearest(QPoint(icon.x + icon.width / 2, icon.y + icon.height / 2));
    if (screen == nullptr) return;
    const Position p = NearTrayPosition(icon, BoundsOf(screen->availableGeometry()), width, height);
    window->move(p.x, p.y);
}

}  // namespace vantrel::winplace
