#include "ui/winplace/near_tray.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>
#include <algorithm>
#include <limits>

#include "core/winplace/near_tray.h"

namespace vantrel::winplace {
namespace {

Bounds boundsOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// The screen holding the point, else the one whose area comes closest to it.
QScreen* screenNearest(const QPoint& point) {
    if (QScreen* s = QGuiApplication::screenAt(point)) return s;
    QScreen* best = QGuiApplication::primaryScreen();
    long long bestDistance = std::numeric_limits<long long>::max();
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const long long dx = std::max({g.left() - point.x(), 0, point.x() - g.right()});
        const long long dy = std::max({g.top() - point.y(), 0, point.y() - g.bottom()});
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = s;
        }
    }
    return best;
}

}  // namespace

void NearTray(QSystemTrayIcon* tray, QWidget* window) {
    if (window == nullptr) return;
    const Bounds icon = tray != nullptr ? boundsOf(tray->geometry()) : Bounds{};
    const int width = window->width();
    const int height = window->height();

    if (!TrayBoundsKnown(icon)) {
        // The user has just clicked the tray menu, so the pointer's screen is the tray's.
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (screen == nullptr) screen = window->screen();
        if (screen == nullptr) return;
        const Position p = CentredIn(boundsOf(screen->availableGeometry()), width, height);
        window->move(p.x, p.y);
        return;
    }

    QScreen* screen = screenNearest(QPoint(icon.x + icon.width / 2, icon.y + icon.height / 2));
    if (screen == nullptr) return;
    const Position p = NearTrayPosition(icon, boundsOf(screen->availableGeometry()), width, height);
    window->move(p.x, p.y);
}

}  // namespace vantrel::winplace
