#include "ui/edgepulse/strip_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/edgepulse/strip_drag.h"
#include "core/i18n/mode_labels.h"
#include "core/i18n/translate.h"
#include "core/winplace/dock_edge.h"
#include "platform/window_chrome.h"
#include "platform/window_opacity.h"
#include "ui/edgepulse/strip_surface.h"
#include "ui/winplace/screens.h"

namespace vantrel::edgepulse {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The centre the strip's display is chosen by, from its bounds (integer halves).
QPoint centreOf(const QRect& b) {
    return QPoint(b.x() + std::max(b.width(), 1) / 2, b.y() + std::max(b.height(), 1) / 2);
}

// Only on these does the toolkit's window opacity reach the desktop.
bool desktopBlendsOpacity() {
    const QString platform = QGuiApplication::platformName();
    return (platform == "windows" || platform == "xcb") && platform::DesktopBlendsWindowOpacity();
}

}  // namespace

Window::Window(Options o) : opts(std::move(o)), snapSpring(std::chrono::milliseconds(420), 0.1) {
    std::function<bool()> blends = opts.BlendsOpacity ? opts.BlendsOpacity : desktopBlendsOpacity;
    win = std::make_unique<StripSurface>(*this, std::move(blends));
    win->setWindowTitle(qs(i18n::T("settings.edge_pulse")));
    win->hide();
    clearPanelChrome();
}

Window::~Window() {
    // The surface reports its hiding to this window: it goes while every field still lives.
    win.reset();
}

QWidget* Window::Widget() const {
    return win.get();
}

void Window::Show() {
    // No window opens while the program quits (a last configuration change may still come).
    if (!win || (opts.Quitting && opts.Quitting())) return;
    syncGeometry(true);
    clearPanelChrome();
    win->CheckBlending();
    win->show();
    clearPanelChrome();  // showing may reset the frame attributes
    // The first frame is built from the loop, with a fresh snapshot.
    Repaint();
}

void Window::Hide() {
    if (win) win->hide();
}

void Window::SyncVisibility() {
    if (!opts.Session) return;
    if (opts.Session->Config().EdgePulse.Enabled) {
        if (win && win->isVisible()) {
            Repaint();
        } else {
            Show();
        }
    } else if (win && win->isVisible()) {
        Hide();
    }
}

void Window::Repaint() {
    if (!win || !win->isVisible()) return;
    QPointer<StripSurface> surface = win.get();
    QMetaObject::invokeMethod(
        win.get(),
        [this, surface] {
            if (!surface || !surface->isVisible()) return;
            // A compositing manager may have come or gone since the strip last asked.
            surface->CheckBlending();
            Frame();
        },
        Qt::QueuedConnection);
}

void Window::Repaint(Instant now, const timer::Snapshot& snapshot) {
    if (!win || !opts.Session || !win->isVisible()) return;
    // A compositing manager may have come or gone since the strip last asked.
    win->CheckBlending();
    buildFrom(true, now, snapshot);
}

void Window::RefreshLocale() {
    if (!win) return;
    win->setWindowTitle(qs(i18n::T("settings.edge_pulse")));
    Repaint();
}

config::EdgeSide Window::dockSide() const {
    return opts.Session ? opts.Session->Config().EdgePulse.Side : config::EdgeSide::Right;
}

void Window::clearPanelChrome() {
    if (!win || win->windowHandle() == nullptr) return;
    chrome.Report(platform::ClearPanelChrome(static_cast<std::uintptr_t>(win->winId())));
}

void Window::syncGeometry(bool force) {
    if (drag.active || snap.active || !opts.Session) return;
    const config::EdgePulseConfig cfg = opts.Session->Config().EdgePulse;
    std::int64_t offset = cfg.OffsetY;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) return;
    winplace::Bounds area = winplace::BoundsOf(primary->availableGeometry());
    int height = kStripHeight;
    int width = kCollapsedWidth;
    if (win && win->isVisible() && win->width() > 0) {
        const QRect b = win->geometry();
        area = winplace::WorkAreaNear(QPoint(b.x() + b.width() / 2, b.y() + b.height() / 2));
        height = force || b.height() < kStripHeight ? kStripHeight : b.height();
        width = force || b.width() < kCollapsedWidth ? kCollapsedWidth : std::min(b.width(), kExpandedWidth);
        offset = std::max(0, b.y() - area.y);
    }
    const winplace::Position p = winplace::DockEdgePosition(cfg.Side, offset, width, height, area);
    setFrameBounds(p.x, p.y, width, height);
}

void Window::setFrameBounds(int x, int y, int width, int height) {
    if (!win || width <= 0 || height <= 0) return;
    const QRect want(x, y, width, height);
    if (win->geometry() != want) win->setGeometry(want);
}

void Window::applyStripFrame(config::EdgeSide side, int height, float animatedWidth) {
    if (!win) return;
    const int width =
        std::clamp(static_cast<int>(std::lround(animatedWidth)), kCollapsedWidth, kExpandedWidth);
    height = std::max(height, kStripHeight);
    const QRect b = win->geometry();
    if (drag.active || snap.active) {
        setFrameBounds(b.x(), b.y(), width, height);
        return;
    }
    const winplace::Bounds area = winplace::WorkAreaNear(centreOf(b));
    const std::int64_t offset = std::max(0, b.y() - area.y);
    const winplace::Position p = winplace::DockEdgePosition(side, offset, width, height, area);
    setFrameBounds(p.x, p.y, width, height);
}

bool Window::cursorInDockFrame(config::EdgeSide side, int height, int width) const {
    if (!win || width <= 0 || height <= 0) return false;
    const QRect b = win->geometry();
    const winplace::Bounds area = winplace::WorkAreaNear(centreOf(b));
    const std::int64_t offset = std::max(0, b.y() - area.y);
    const winplace::Position f = winplace::DockEdgePosition(side, offset, width, height, area);
    const QPoint c = QCursor::pos();
    return f.x <= c.x() && c.x() < f.x + width && f.y <= c.y() && c.y() < f.y + height;
}

void Window::updateStripHot(config::EdgeSide side, int height, float animatedWidth) {
    HotInputs in;
    in.dragging = drag.active;
    in.snapping = snap.active;
    in.hot = stripHot;
    in.hovered = win && win->underMouse();
    in.animatedWidth = animatedWidth;
    // Each frame test is only asked for where the rule needs it: they read the cursor.
    if (!in.dragging && !in.snapping) {
        if (stripHot) {
            in.inExpandedFrame = !in.hovered && cursorInDockFrame(side, height, kExpandedWidth);
        } else {
            in.inCollapsedFrame = cursorInDockFrame(side, height, kCollapsedWidth);
        }
    }
    const bool was = stripHot;
    stripHot = StripHot(in);
    if (stripHot != was && opts.OnHotChanged) opts.OnHotChanged();
}

void Window::closeRequested(bool& accept) {
    accept = opts.Quitting && opts.Quitting();
    if (!accept) Hide();
}

void Window::FillContextMenu(QMenu& menu) {
    if (!opts.Session) return;
    session::EdgePulseSession* s = opts.Session;
    menu.addAction(qs(i18n::ToggleLabel(s->Snapshot().Mode)), [s] { s->ToggleManual(); });
    if (opts.ShowSettings) menu.addAction(qs(i18n::T("menu.settings")), opts.ShowSettings);
    menu.addSeparator();
    const config::EdgeSide side = dockSide();
    auto snapTo = [this, s](config::EdgeSide to) {
        s->SetEdgePulsePlacement(to, s->Config().EdgePulse.OffsetY);
        syncGeometry(false);
    };
    QAction* left = menu.addAction(qs(i18n::T("edge_pulse.menu.snap_left")),
                                   [snapTo] { snapTo(config::EdgeSide::Left); });
    left->setCheckable(true);
    left->setChecked(side == config::EdgeSide::Left);
    QAction* right = menu.addAction(qs(i18n::T("edge_pulse.menu.snap_right")),
                                    [snapTo] { snapTo(config::EdgeSide::Right); });
    right->setCheckable(true);
    right->setChecked(side == config::EdgeSide::Right);
    menu.addSeparator();
    menu.addAction(qs(i18n::T("edge_pulse.menu.hide")), [s] { s->SetEdgePulse(false); });
}

}  // namespace vantrel::edgepulse
