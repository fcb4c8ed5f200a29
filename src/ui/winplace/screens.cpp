#include "ui/winplace/screens.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace vantrel::winplace {

Bounds BoundsOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QScreen* ScreenNearest(const QPoint& point) {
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

Bounds WorkAreaNear(const QPoint& point) {
    QScreen* screen = ScreenNearest(point);
    return screen != nullptr ? BoundsOf(screen->availableGeometry()) : Bounds{};
}

}  // namespace vantrel::winplace
