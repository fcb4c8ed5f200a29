#include "ui/edgepulse/strip_surface.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "core/edgepulse/strip_drag.h"
#include "ui/edgepulse/draw_list_painter.h"
#include "ui/edgepulse/strip_window.h"

namespace vantrel::edgepulse {

namespace {

constexpr int kFrameIntervalMs = 16;

}  // namespace

StripSurface::StripSurface(Window& owner) : owner(owner) {
    // A tool window stays off the taskbar (Windows) and is a utility window (X11); it never
    // takes the keyboard focus from the window the user works in.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(false);
    setStyleSheet("background: transparent;");
    setMouseTracking(false);
    resize(kCollapsedWidth, kStripHeight);
    frameTimer.setInterval(kFrameIntervalMs);
    frameTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frameTimer, &QTimer::timeout, this, [this] { this->owner.Frame(); });
}

void StripSurface::Present(const StripFrame& f) {
    frame = f;
    update();
}

void StripSurface::KeepFraming(bool more) {
    if (more && isVisible()) {
        if (!frameTimer.isActive()) frameTimer.start();
    } else {
        frameTimer.stop();
    }
}

void StripSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    if (frame.Width <= 0) return;
    // The strip's opacity applies to it as a whole: drawn opaque into a layer first, so that
    // the liquid over the track does not show the track through it.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = QSize(frame.Width, kStripHeight) * dpr;
    if (layer.size() != pixels) {
        layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
    }
    layer.fill(Qt::transparent);
    {
        QPainter strip(&layer);
        strip.setRenderHint(QPainter::Antialiasing);
        PaintDrawList(strip, frame.Body);
        PaintCopy(strip, frame.Copy, QRectF(0, 0, frame.Width, kStripHeight));
        PaintDrawList(strip, frame.Ripples);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(frame.Opacity);
    painter.drawImage(QPointF(0, 0), layer);
}

void StripSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    owner.pressed(event->globalPosition().toPoint());
}

void StripSurface::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    owner.dragged(event->globalPosition().toPoint());
}

void StripSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    owner.released(event->position().toPoint());
}

void StripSurface::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu;
    owner.FillContextMenu(menu);
    menu.exec(event->globalPos());
}

void StripSurface::enterEvent(QEnterEvent*) {
    owner.Frame();
}

void StripSurface::leaveEvent(QEvent*) {
    owner.Frame();
}

void StripSurface::closeEvent(QCloseEvent* event) {
    bool accept = false;
    owner.closeRequested(accept);
    if (accept) {
        event->accept();
    } else {
        event->ignore();
    }
}

void StripSurface::hideEvent(QHideEvent*) {
    frameTimer.stop();
    owner.cancelled();
}

}  // namespace vantrel::edgepulse
