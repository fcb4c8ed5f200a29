// The Edge Pulse strip: a small always-on-top window that hugs the left or right edge of a
// work area and shows the Focus segment's progress as a liquid. It widens under the
// pointer, can be dragged along an edge or across to the other one, snaps back to the
// nearer edge on release and keeps its place in the configuration. Main thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/config/choices.h"
#include "core/edgepulse/spring.h"
#include "core/log/log.h"
#include "core/session/views/edge_pulse_session.h"
#include "core/time/clock.h"
#include "ui/edgepulse/strip_frame.h"

class QMenu;
class QWidget;

namespace vantrel::edgepulse {

class StripSurface;

struct Options {
    session::EdgePulseSession* Session = nullptr;  // not owned; must outlive the window
    const vantrel::Clock* Clock = nullptr;         // not owned; frame times and animations
    std::function<bool()> Quitting;                // may be empty; true while the program quits
    std::function<void()> ShowSettings;            // may be empty; the menu then has no settings item
    std::function<void()> OnHotChanged;            // may be empty; the numbers show or hide with it
    // May be empty; true while nobody can see the strip (the user away: the screen locked or
    // the system asleep; or a full-screen window over it). It then asks for no frames; the
    // application repaints it when that ends.
    std::function<bool()> Unseen;
    // May be empty or answer nothing (not known); whether the primary mouse button is held
    // now, as the system tells. A drag whose button is no longer held, yet whose release
    // never came, was cancelled.
    std::function<std::optional<bool>()> PrimaryHeld;
    // May be empty (the desktop is asked: see platform/window_opacity.h); whether the
    // window's own opacity is blended by the desktop, so the breathing needs no repaint.
    std::function<bool()> BlendsOpacity;
};

class Window {
public:
    explicit Window(Options opts);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Docks the strip where the configuration says and shows it.
    void Show();
    void Hide();
    // Shows or hides the strip as the configuration's Edge Pulse switch says; a visible
    // strip is repainted.
    void SyncVisibility();
    // Rebuilds the strip once, from the main loop.
    void Repaint();
    // The desk refresh: a shown strip builds its frame at once from the snapshot handed on
    // at now.
    void Repaint(Instant now, const timer::Snapshot& snapshot);
    void RefreshLocale();

    // Builds one frame now: animations, hot state, geometry and what the surface paints,
    // then plans the next one: at once while something moves, else when the breath or the
    // liquid takes its next step, and never while nobody can see the strip. Repaint, the
    // pointer and the frame timer call it; tests call it to step the strip by hand.
    void Frame();

    QWidget* Widget() const;
    bool Hot() const { return stripHot; }
    bool Dragging() const { return drag.active; }
    bool Snapping() const { return snap.active; }
    std::uint64_t PulseGen() const { return pulseGen; }
    // Fills menu with the strip's context menu, as it is when it opens.
    void FillContextMenu(QMenu& menu);

private:
    friend class StripSurface;

    struct DragState {
        bool active = false;
        bool moved = false;
        QPoint startCursor;
        QRect startBounds;
        // Since when the system has told that the button is up while no release came.
        std::optional<Duration> upSince;
    };
    struct SnapAnim {
        bool active = false;
        QPoint from;
        QPoint to;
        Duration start{};
    };

    config::EdgeSide dockSide() const;
    void syncGeometry(bool force);
    void applyStripFrame(config::EdgeSide side, int height, float animatedWidth);
    void setFrameBounds(int x, int y, int width, int height);
    bool cursorInDockFrame(config::EdgeSide side, int height, int width) const;
    void updateStripHot(config::EdgeSide side, int height, float animatedWidth);
    void clearPanelChrome();

    // Pointer handling, called by the surface's mouse events.
    void pressed(QPoint cursor);
    void dragged(QPoint cursor);
    void released(QPoint local);
    // The press ended without a release: the drag is dropped where it is, nothing is saved.
    void cancelled();
    // The same, from a cause other than hiding: the strip then shows what follows.
    void pressCancelled();
    // Whether the press of the running drag was lost without a release reaching the strip:
    // a popup took the mouse, or the system has told for a while that the button is up.
    bool pressLost(Duration now);
    void finishDrag(bool snapAfter, QPoint local);
    void beginSnap(QPoint target);
    void tickSnap(Duration now);
    void bumpPulse(float x, float y);

    void closeRequested(bool& accept);
    // The frame timer fired.
    void frameDue();
    // One frame; the pointer is looked at (for the hot state) only when it may have moved
    // or something moves, not on the quiet steps of the breath and the liquid.
    void build(bool lookAtPointer);
    void buildFrom(bool lookAtPointer, Instant now, const timer::Snapshot& snapshot);

    Options opts;
    std::unique_ptr<StripSurface> win;
    DragState drag;
    SnapAnim snap;
    Spring snapSpring;
    bool stripHot = false;
    std::uint64_t pulseGen = 0;
    float pulseX = 0;
    float pulseY = 0;
    StripAnimations anim;
    bool moving = false;  // the last frame had something in motion
    log::FailureLatch chrome{"clearing the strip's window chrome"};
};

}  // namespace vantrel::edgepulse
