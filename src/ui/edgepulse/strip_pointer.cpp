// The strip under the user's hand: a press, a drag past the dead zone, a release that saves
// the placement and springs the strip to the nearer edge, a click that sends a ripple, and
// a press that ends without its release reaching the strip, which saves nothing.
#include <QApplication>
#include <QCursor>
#include <chrono>
#include <cmath>

#include "core/edgepulse/strip_drag.h"
#include "ui/edgepulse/strip_surface.h"
#include "ui/edgepulse/strip_window.h"
#include "ui/winplace/screens.h"

namespace vantrel::edgepulse {

namespace {

winplace::Bounds boundsOf(const QRect& r) {
    return winplace::BoundsOf(r);
}

// How long the system may tell that the button is up before the press counts as lost: the
// release it saw may still be on its way to the strip.
constexpr Duration kReleaseInFlight = std::chrono::milliseconds(50);

// Halves away from zero, on the 32-bit product the easing gives.
int stepOf(int distance, float progress) {
    return static_cast<int>(std::lround(static_cast<float>(distance) * progress));
}

}  // namespace

void Window::pressed(QPoint cursor) {
    if (!win) return;
    // A press while a drag still runs means the last one ended unseen: this one starts
    // afresh from where the strip and the cursor are now.
    drag = DragState{};
    drag.active = true;
    drag.moved = false;
    drag.startCursor = cursor;
    drag.startBounds = win->geometry();
    snap = SnapAnim{};  // a running snap stops where it is
    Frame();
}

void Window::dragged(QPoint cursor) {
    if (!win || !drag.active) return;
    const int dx = cursor.x() - drag.startCursor.x();
    const int dy = cursor.y() - drag.startCursor.y();
    if (!DragMoves(dx, dy, drag.moved)) return;
    drag.moved = true;
    const winplace::Position target =
        DragTarget({drag.startBounds.x(), drag.startBounds.y()}, dx, dy, winplace::WorkAreaNear(cursor));
    win->move(target.x, target.y);
    Frame();
}

void Window::released(QPoint local) {
    if (!drag.active) return;
    finishDrag(drag.moved, local);
    Frame();
}

void Window::cancelled() {
    drag = DragState{};
}

void Window::pressCancelled() {
    if (!drag.active) return;
    cancelled();
    Frame();
}

bool Window::pressLost(Duration now) {
    if (QApplication::activePopupWidget() != nullptr) return true;
    const std::optional<bool> held = opts.PrimaryHeld ? opts.PrimaryHeld() : std::nullopt;
    if (!held || *held) {
        drag.upSince.reset();
        return false;
    }
    if (!drag.upSince) drag.upSince = now;
    return now - *drag.upSince >= kReleaseInFlight;
}

void Window::finishDrag(bool snapAfter, QPoint local) {
    if (!win) return;
    const QRect b = win->geometry();
    const winplace::Bounds area =
        winplace::WorkAreaNear(QPoint(b.x() + b.width() / 2, b.y() + b.height() / 2));
    const Placement p = PlacementAfterRelease(boundsOf(b), area, kStripHeight);
    setFrameBounds(b.x(), b.y(), p.Width, kStripHeight);
    drag = DragState{};
    if (opts.Session) opts.Session->SetEdgePulsePlacement(p.Side, p.Offset);
    if (snapAfter) {
        beginSnap(QPoint(p.Dock.x, p.Dock.y));
    } else {
        bumpPulse(static_cast<float>(local.x()), static_cast<float>(local.y()));
    }
}

void Window::beginSnap(QPoint target) {
    if (!win) return;
    if (win->pos() == target) {
        snap = SnapAnim{};
        win->move(target);
        return;
    }
    snap.active = true;
    snap.from = win->pos();
    snap.to = target;
    snap.start = opts.Clock ? opts.Clock->Monotonic() : Duration{};
}

void Window::tickSnap(Duration now) {
    if (!snap.active || !win) return;
    const Duration elapsed = now - snap.start;
    if (elapsed >= snapSpring.SettleTime()) {
        win->move(snap.to);
        snap = SnapAnim{};
        return;
    }
    const float p = snapSpring.Progress(elapsed);
    win->move(snap.from.x() + stepOf(snap.to.x() - snap.from.x(), p),
              snap.from.y() + stepOf(snap.to.y() - snap.from.y(), p));
}

void Window::bumpPulse(float x, float y) {
    ++pulseGen;
    pulseX = x;
    pulseY = y;
}

}  // namespace vantrel::edgepulse
