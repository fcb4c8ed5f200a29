#include "app/hands_free/device_displays.h"

#include <QGuiApplication>
#include <QScreen>

namespace vantrel::hands_free {

DeviceDisplays::DeviceDisplays() {
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        follow(screen);
        refresh();
    });
    connect(
        qApp, &QGuiApplication::screenRemoved, this, [this] { refresh(); }, Qt::QueuedConnection);
    refresh();
}

void DeviceDisplays::follow(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { refresh(); });
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { refresh(); });
}

void DeviceDisplays::refresh() {
    std::vector<triggers::Rect> displays;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // A scaled screen keeps its top-left corner in device pixels; only its size shrinks.
        const QRect g = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        displays.push_back({g.x(), g.y(), qRound(g.width() * ratio), qRound(g.height() * ratio)});
    }
    std::lock_guard lock(mu);
    bounds = std::move(displays);
}

std::vector<triggers::Rect> DeviceDisplays::Bounds() const {
    std::lock_guard lock(mu);
    return bounds;
}

}  // namespace vantrel::hands_free
