#include "ui/edgepulse/strip_surface.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/edgepulse/strip_drag.h"
#include "ui/edgepulse/draw_list_painter.h"
#include "ui/edgepulse/strip_window.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace vantrel::edgepulse {

namespace {

// Qt hands its X11 requests to the server with its next traffic, and a strip that only
// changes its window's opacity makes none: the change would wait, the breath stand still.
void sendToDisplayServer() {
#if QT_CONFIG(xcb)
    // Only the xcb platform's connection is one: others may answer with a stand-in.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr) xcb_flush(x11->connection());
#endif
}

}  // namespace

StripSurface::StripSurface(Window& owner, std::function<bool()> blendsOpacity)
    : owner(owner), blendsOpacity(std::move(blendsOpacity)) {
    // A tool window stays off the taskbar (Windows) and is a utility window (X11); it never
    // takes the keyboard focus from the window the user works in.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Nothing paints behind the strip (no style sheet either: it would be asked at every
    // paint); the strip clears its own pixels.
    setAutoFillBackground(false);
    setMouseTracking(false);
    resize(kCollapsedWidth, kStripHeight);
    frameTimer.setSingleShot(true);
    frameTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frameTimer, &QTimer::timeout, this, [this] { this->owner.frameDue(); });
}

void StripSurface::Present(const StripFrame& f) {
    if (f == frame) return;
    frame = f;
    layerStale = true;
    update();
}

void StripSurface::SetOpacity(float o) {
    if (o == opacity) return;
    opacity = o;
    applyOpacity();
}

void StripSurface::CheckBlending() {
    const bool now = blendsOpacity && blendsOpacity();
    if (now == blended) return;
    blended = now;
    // The opacity moves from the painting to the window or back: both change.
    applyOpacity();
    if (!blended) setWindowOpacity(1.0);
}

void StripSurface::applyOpacity() {
    if (blended) {
        setWindowOpacity(opacity);
        sendToDisplayServer();
    } else if (layerStale) {
        update();  // already waits for its paint
    } else {
        // At once, rather than through a posted update: a breath's step costs one wake-up.
        repaint();
    }
}

void StripSurface::ScheduleFrame(std::optional<Duration> after) {
    if (!after || !isVisible()) {
        frameTimer.stop();
        return;
    }
    const auto ms = std::max<std::chrono::milliseconds::rep>(
        1, std::chrono::ceil<std::chrono::milliseconds>(*after).count());
    frameTimer.start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(ms, 24 * 3600 * 1000)));
}

std::optional<std::chrono::milliseconds> StripSurface::NextFrameIn() const {
    if (!frameTimer.isActive()) return std::nullopt;
    return std::chrono::milliseconds(frameTimer.interval());
}

void StripSurface::drawLayer() {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = QSize(frame.Width, kStripHeight) * dpr;
    if (layer.size() != pixels) {
        layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
    }
    layer.fill(Qt::transparent);
    QPainter strip(&layer);
    strip.setRenderHint(QPainter::Antialiasing);
    PaintDrawList(strip, frame.Body);
    copy.Paint(strip, frame.Copy, QRectF(0, 0, frame.Width, kStripHeight));
    PaintDrawList(strip, frame.Ripples);
    layerStale = false;
    ++layerDraws;
}

void StripSurface::paintEvent(QPaintEvent*) {
    ++paints;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    if (frame.Width <= 0) return;
    // The strip's opacity applies to it as a whole: drawn opaque into the layer, so that the
    // liquid over the track does not show the track through it.
    if (layerStale || layer.devicePixelRatio() != devicePixelRatioF()) drawLayer();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(blended ? 1.0 : opacity);
    painter.drawImage(QPointF(0, 0), layer);
}

bool StripSurface::event(QEvent* e) {
    // The press ends without a release when the window loses the mouse to another one.
    if (e->type() == QEvent::UngrabMouse || e->type() == QEvent::WindowDeactivate) owner.pressCancelled();
    return QWidget::event(e);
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
    // A menu opened mid-drag takes the mouse: the press ends here.
    owner.pressCancelled();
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
