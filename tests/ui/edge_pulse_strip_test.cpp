// The Edge Pulse strip as the user meets it, offscreen: where it docks, how it widens under
// the pointer, a drag that saves its place and springs it to the nearer edge, a drag that
// ends unseen, a click that ripples, its menu, its close request, the liquid's colours on
// screen, the numbers' soft shadow, and how few frames it takes at rest.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../unit/test_support.h"
#include "core/debug/debug.h"
#include "core/edgepulse/idle_pacing.h"
#include "core/i18n/locale.h"
#include "core/session/views/edge_pulse_session.h"
#include "core/time/clock.h"
#include "ui/edgepulse/copy_painter.h"
#include "ui/edgepulse/strip_surface.h"
#include "ui/edgepulse/strip_window.h"

namespace vantrel::edgepulse {
namespace {

using namespace std::chrono_literals;
using config::EdgeSide;

class FakeSession final : public session::EdgePulseSession {
public:
    config::Config cfg;
    timer::Snapshot snap;
    std::vector<std::string> calls;

    config::Config Config() const override { return cfg; }
    void SetEdgePulse(bool on) override {
        calls.push_back(std::string("SetEdgePulse ") + (on ? "on" : "off"));
        cfg.EdgePulse.Enabled = on;
    }
    void SetEdgePulsePlacement(EdgeSide side, std::int64_t offsetY) override {
        calls.push_back("SetEdgePulsePlacement " + std::string(config::EdgeSideText(side)) + " " +
                        std::to_string(offsetY));
        cfg.EdgePulse.Side = side;
        cfg.EdgePulse.OffsetY = offsetY;
    }
    timer::Snapshot Snapshot() const override { return snap; }
    void SyncSnapshot() override {}
    timer::Mode ToggleManual() override {
        calls.push_back("ToggleManual");
        snap.Mode = snap.Mode == timer::ModeBreak ? timer::ModeFocus : timer::ModeBreak;
        return snap.Mode;
    }
};

class EdgePulseStrip : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        session.cfg.EdgePulse = {true, EdgeSide::Right, 120};
        session.snap.Mode = timer::ModeFocus;
        session.snap.FocusTarget = 30min;
        session.snap.SegmentSince = clock.Now() - 24min;  // 80 %
        area = QGuiApplication::primaryScreen()->availableGeometry();
        QCursor::setPos(area.center());
    }
    void TearDown() override {
        debug::ClearEdgePulsePercent();
        unsetenv("VANTREL_DEBUG");
    }

    std::unique_ptr<Window> make(bool withSettings = true) {
        Options o;
        o.Session = &session;
        o.Clock = &clock;
        o.Quitting = [this] { return quitting; };
        if (withSettings) o.ShowSettings = [this] { session.calls.push_back("ShowSettings"); };
        o.Unseen = [this] { return unseen; };
        o.PrimaryHeld = [this] { return primaryHeld; };
        o.BlendsOpacity = [this] { return blends; };
        sincePlan = Duration::zero();
        return std::make_unique<Window>(std::move(o));
    }
    static StripSurface& surface(Window& w) { return *static_cast<StripSurface*>(w.Widget()); }
    // Steps the strip as its frame timer would, from each frame to the next it plans, for d
    // of time; after each frame `each` looks at it. Returns the frames' count.
    int follow(Window& w, Duration d, const std::function<void(Duration gap)>& each = {}) {
        int frames = 0;
        Duration t{};
        while (const std::optional<std::chrono::milliseconds> next = surface(w).NextFrameIn()) {
            const Duration wait = *next - sincePlan;
            if (t + wait > d) break;
            clock.Advance(wait);
            t += wait;
            sincePlan = Duration::zero();
            w.Frame();
            QCoreApplication::processEvents();
            if (each) each(*next);
            ++frames;
        }
        clock.Advance(d - t);
        sincePlan += d - t;
        return frames;
    }
    // Shown as the application shows it: the first frame comes from the main loop.
    void show(Window& w) {
        w.SyncVisibility();
        QCoreApplication::processEvents();
    }
    // Steps the strip by hand through d of time, a frame every 16 ms.
    void run(Window& w, Duration d) {
        for (Duration t{}; t < d; t += 16ms) {
            clock.Advance(16ms);
            w.Frame();
        }
    }
    static void mouse(QWidget* surface, QEvent::Type type, QPoint global) {
        const QPointF local = surface->mapFromGlobal(QPointF(global));
        QMouseEvent e(type, local, QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    }

    FakeSession session;
    testing::FakeClock clock{testing::At("2026-03-01T16:00:10Z")};
    QRect area;
    bool quitting = false;
    bool unseen = false;
    std::optional<bool> primaryHeld;  // not known, as in a test that sends its own events
    bool blends = false;
    Duration sincePlan{};  // how long follow has waited towards the frame last planned
};

TEST_F(EdgePulseStrip, ShowsDockedWhereTheConfigurationSays) {
    struct Case {
        EdgeSide side;
        std::int64_t offset;
        QRect at;
    } cases[] = {
        {EdgeSide::Left, 120, QRect(area.x(), area.y() + 120, 10, 280)},
        {EdgeSide::Right, 120, QRect(area.right() + 1 - 10, area.y() + 120, 10, 280)},
        {EdgeSide::Right, 5000, QRect(area.right() + 1 - 10, area.bottom() + 1 - 280, 10, 280)},
    };
    for (const Case& c : cases) {
        session.cfg.EdgePulse = {true, c.side, c.offset};
        std::unique_ptr<Window> w = make();
        w->SyncVisibility();
        EXPECT_TRUE(w->Widget()->isVisible());
        EXPECT_EQ(w->Widget()->geometry(), c.at) << c.offset;
    }
}

TEST_F(EdgePulseStrip, VisibilityFollowsTheSwitchAndACloseOnlyHides) {
    session.cfg.EdgePulse.Enabled = false;
    std::unique_ptr<Window> w = make();
    w->SyncVisibility();
    EXPECT_FALSE(w->Widget()->isVisible());
    session.cfg.EdgePulse.Enabled = true;
    w->SyncVisibility();
    ASSERT_TRUE(w->Widget()->isVisible());

    // A close request hides the strip; the switch stays on, so the next change shows it.
    EXPECT_FALSE(w->Widget()->close());
    EXPECT_FALSE(w->Widget()->isVisible());
    EXPECT_TRUE(session.cfg.EdgePulse.Enabled);
    w->SyncVisibility();
    EXPECT_TRUE(w->Widget()->isVisible());

    quitting = true;
    EXPECT_TRUE(w->Widget()->close());
    w->SyncVisibility();  // no window opens while the program quits
    EXPECT_FALSE(w->Widget()->isVisible());
}

TEST_F(EdgePulseStrip, WidensUnderThePointerAndNarrowsWhenItLeaves) {
    std::unique_ptr<Window> w = make();
    show(*w);
    run(*w, 32ms);
    EXPECT_FALSE(w->Hot());
    const QRect docked = w->Widget()->geometry();

    QCursor::setPos(docked.center());
    run(*w, 1s);
    EXPECT_TRUE(w->Hot());
    // Grown to the left from the right edge, at the same height.
    EXPECT_EQ(w->Widget()->geometry(), QRect(area.right() + 1 - 56, docked.y(), 56, 280));

    QCursor::setPos(area.center());
    run(*w, 1s);
    EXPECT_FALSE(w->Hot());
    EXPECT_EQ(w->Widget()->geometry(), docked);
    // In a Break the liquid drains, and then nothing moves: no frames are asked for.
    session.snap.Mode = timer::ModeBreak;
    run(*w, 16ms);
    EXPECT_TRUE(static_cast<StripSurface*>(w->Widget())->Framing());
    run(*w, 1s);
    EXPECT_FALSE(static_cast<StripSurface*>(w->Widget())->Framing());
}

TEST_F(EdgePulseStrip, ADragSavesThePlacementAndSpringsToTheNearerEdge) {
    session.cfg.EdgePulse.Side = EdgeSide::Left;
    std::unique_ptr<Window> w = make();
    show(*w);
    QWidget* s = w->Widget();
    const QRect start = s->geometry();
    ASSERT_EQ(start.topLeft(), QPoint(area.left(), area.top() + 120));
    const QPoint grip = start.center();

    mouse(s, QEvent::MouseButtonPress, grip);
    mouse(s, QEvent::MouseMove, grip + QPoint(4, -4));  // inside the dead zone
    EXPECT_EQ(s->pos(), start.topLeft());
    const QPoint drop = grip + QPoint(area.width() * 3 / 4, 50);
    mouse(s, QEvent::MouseMove, drop);
    EXPECT_EQ(s->pos(), start.topLeft() + (drop - grip));
    mouse(s, QEvent::MouseMove, grip + QPoint(-2, 0));  // back near the start: still follows
    EXPECT_EQ(s->pos(), start.topLeft() + QPoint(-2, 0));
    mouse(s, QEvent::MouseMove, drop);
    mouse(s, QEvent::MouseButtonRelease, drop);

    EXPECT_EQ(session.calls, std::vector<std::string>{"SetEdgePulsePlacement right 170"});
    EXPECT_TRUE(w->Snapping());
    EXPECT_EQ(w->PulseGen(), 0u);
    run(*w, 700ms);
    EXPECT_FALSE(w->Snapping());
    EXPECT_EQ(s->geometry().right(), area.right());
    EXPECT_EQ(s->y(), area.top() + 170);
}

TEST_F(EdgePulseStrip, DraggingIsHeldInsideTheWorkAreaAndEndsWithoutSavingWhenCancelled) {
    std::unique_ptr<Window> w = make();
    show(*w);
    QWidget* s = w->Widget();
    const QPoint grip = s->geometry().center();
    mouse(s, QEvent::MouseButtonPress, grip);
    mouse(s, QEvent::MouseMove, grip + QPoint(-5000, -5000));
    EXPECT_EQ(s->pos(), QPoint(area.left() - 28, area.top()));
    mouse(s, QEvent::MouseMove, grip + QPoint(5000, 5000));
    EXPECT_EQ(s->pos(), QPoint(area.right() + 1 - 28, area.bottom() + 1 - 280));

    // Hidden in the middle of the drag (its release never comes): the drag is cancelled and
    // no placement is saved; shown again, the strip docks where it was configured.
    w->Hide();
    EXPECT_FALSE(w->Dragging());
    EXPECT_TRUE(session.calls.empty());
    show(*w);
    EXPECT_EQ(s->pos(), QPoint(area.right() + 1 - 10, area.top() + 120));
}

TEST_F(EdgePulseStrip, APressCancelledMidDragEndsTheDragWithoutSaving) {
    struct Case {
        const char* name;
        std::function<void(Window&)> cancel;
    } cases[] = {
        {"a popup takes the mouse",
         [](Window& w) {
             auto* popup = new QMenu;
             popup->setAttribute(Qt::WA_DeleteOnClose);
             popup->addAction("Elsewhere");
             popup->popup(QPoint(200, 200));
             w.Frame();
             popup->close();
         }},
        {"the context menu opens",
         [](Window& w) {
             QTimer::singleShot(0, [] {
                 if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
             });
             QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 100),
                                 w.Widget()->mapToGlobal(QPoint(5, 100)));
             QApplication::sendEvent(w.Widget(), &e);
         }},
        {"the system tells the button is up and no release comes",
         [this](Window& w) {
             primaryHeld = false;
             run(w, 32ms);
             EXPECT_TRUE(w.Dragging()) << "its release may still be on the way";
             run(w, 48ms);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.calls.clear();
        primaryHeld = true;
        std::unique_ptr<Window> w = make();
        show(*w);
        QWidget* s = w->Widget();
        const QRect docked = s->geometry();
        const QPoint grip = docked.center();
        mouse(s, QEvent::MouseButtonPress, grip);
        mouse(s, QEvent::MouseMove, grip + QPoint(-300, 40));
        ASSERT_TRUE(w->Dragging());
        QCursor::setPos(area.center());

        c.cancel(*w);
        EXPECT_FALSE(w->Dragging());
        run(*w, 1s);
        EXPECT_TRUE(session.calls.empty()) << "nothing is saved";
        EXPECT_FALSE(w->Hot());
        // Back at its edge, narrow, at the height the drag left it.
        EXPECT_EQ(s->geometry(), QRect(docked.x(), docked.y() + 40, 10, 280));
        EXPECT_FALSE(w->Snapping());
        EXPECT_LE(follow(*w, 500ms), 12) << "only the breath's frames, none for a drag that is over";
    }
}

TEST_F(EdgePulseStrip, ANewPressStartsAFreshDragFromWhereItIs) {
    std::unique_ptr<Window> w = make();
    show(*w);
    QWidget* s = w->Widget();
    const QPoint grip = s->geometry().center();
    mouse(s, QEvent::MouseButtonPress, grip);
    mouse(s, QEvent::MouseMove, grip + QPoint(-300, 0));
    const QPoint left = s->pos();
    // Its release went elsewhere; the next press, nearer its top, is a new drag, not the
    // old one going on.
    const QPoint again = s->geometry().topLeft() + QPoint(3, 20);
    mouse(s, QEvent::MouseButtonPress, again);
    mouse(s, QEvent::MouseMove, again + QPoint(-20, 30));
    EXPECT_EQ(s->pos(), left + QPoint(-20, 30));
    mouse(s, QEvent::MouseButtonRelease, again + QPoint(-20, 30));
    EXPECT_EQ(session.calls.size(), 1u);
}

TEST_F(EdgePulseStrip, AClickConfirmsThePlacementAndRipplesWithoutMoving) {
    std::unique_ptr<Window> w = make();
    show(*w);
    QWidget* s = w->Widget();
    const QRect start = s->geometry();
    mouse(s, QEvent::MouseButtonPress, start.center());
    mouse(s, QEvent::MouseMove, start.center() + QPoint(3, -3));
    mouse(s, QEvent::MouseButtonRelease, start.center() + QPoint(3, -3));
    EXPECT_EQ(s->pos(), start.topLeft());
    EXPECT_FALSE(w->Snapping());
    EXPECT_EQ(w->PulseGen(), 1u);
    EXPECT_EQ(session.calls, std::vector<std::string>{"SetEdgePulsePlacement right 120"});
}

TEST_F(EdgePulseStrip, ANewDragStopsARunningSnapWhereItIs) {
    std::unique_ptr<Window> w = make();
    show(*w);
    QWidget* s = w->Widget();
    const QPoint grip = s->geometry().center();
    mouse(s, QEvent::MouseButtonPress, grip);
    mouse(s, QEvent::MouseMove, QPoint(area.left() + 150, grip.y()));
    mouse(s, QEvent::MouseButtonRelease, QPoint(area.left() + 150, grip.y()));
    ASSERT_TRUE(w->Snapping());
    run(*w, 100ms);
    const QPoint midway = s->pos();
    EXPECT_GT(midway.x(), area.left());
    mouse(s, QEvent::MouseButtonPress, s->geometry().center());
    EXPECT_FALSE(w->Snapping());
    run(*w, 700ms);
    EXPECT_EQ(s->pos(), midway);
}

TEST_F(EdgePulseStrip, ContextMenuOffersTheModeSwitchSettingsSidesAndHide) {
    struct Case {
        timer::Mode mode;
        EdgeSide side;
        bool withSettings;
        std::vector<std::string> labels;
        std::string checked;
    } cases[] = {
        {timer::ModeFocus,
         EdgeSide::Right,
         true,
         {"Start Break", "Settings", "", "Snap Left", "Snap Right", "", "Hide Edge Pulse"},
         "Snap Right"},
        {timer::ModeBreak,
         EdgeSide::Left,
         false,
         {"Start Focus", "", "Snap Left", "Snap Right", "", "Hide Edge Pulse"},
         "Snap Left"},
    };
    for (const Case& c : cases) {
        session.snap.Mode = c.mode;
        session.cfg.EdgePulse.Side = c.side;
        std::unique_ptr<Window> w = make(c.withSettings);
        QMenu menu;
        w->FillContextMenu(menu);
        std::vector<std::string> labels;
        std::string checked;
        for (QAction* a : menu.actions()) {
            labels.push_back(a->isSeparator() ? "" : a->text().toStdString());
            if (a->isChecked()) checked = a->text().toStdString();
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(checked, c.checked);
    }
}

TEST_F(EdgePulseStrip, MenuActionsSwitchSnapAtOnceAndHideThroughTheConfiguration) {
    std::unique_ptr<Window> w = make();
    show(*w);
    const int y = w->Widget()->y();
    auto trigger = [&](const char* label) {
        QMenu menu;
        w->FillContextMenu(menu);
        for (QAction* a : menu.actions())
            if (a->text() == label) a->trigger();
    };
    trigger("Start Break");
    trigger("Settings");
    trigger("Snap Left");
    EXPECT_EQ(w->Widget()->pos(), QPoint(area.left(), y));  // at once, at its present height
    trigger("Hide Edge Pulse");
    EXPECT_EQ(session.calls,
              (std::vector<std::string>{"ToggleManual", "ShowSettings", "SetEdgePulsePlacement left 120",
                                        "SetEdgePulse off"}));
    w->SyncVisibility();
    EXPECT_FALSE(w->Widget()->isVisible());
}

TEST_F(EdgePulseStrip, PaintsTheLiquidInItsColoursUnderTheTrack) {
    setenv("VANTREL_DEBUG", "1", 1);
    struct Case {
        int percent;
        int liquidTop;  // rows from the top that show the track
        QColor bottom;
    } cases[] = {
        {30, 280 - 84, QColor(0x22, 0xC5, 0x5E)},
        {80, 280 - 224, QColor(0x22, 0xC5, 0x5E)},
    };
    for (const Case& c : cases) {
        debug::SetEdgePulsePercent(c.percent);
        std::unique_ptr<Window> w = make();
        show(*w);
        w->Frame();
        const QImage img = w->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.width(), 10);
        const QColor low = img.pixelColor(5, 270);
        EXPECT_NEAR(low.red(), c.bottom.red(), 2) << c.percent;
        EXPECT_NEAR(low.green(), c.bottom.green(), 2) << c.percent;
        EXPECT_NEAR(low.blue(), c.bottom.blue(), 2) << c.percent;
        // Rising: the strip breathes between 68 % and 80 % opacity, never opaque.
        EXPECT_GE(low.alpha(), 172) << c.percent;
        EXPECT_LE(low.alpha(), 205) << c.percent;
        const QColor track = img.pixelColor(5, c.liquidTop - 10);
        EXPECT_NEAR(track.red(), 0x18, 2) << c.percent;
        EXPECT_NEAR(track.blue(), 0x1C, 2) << c.percent;
    }
}

TEST_F(EdgePulseStrip, BandsMeetWithoutASeamOfTheTrackBetweenThem) {
    // 45:05 of 30:00: the bands meet at 140.78 and 252.78 px, between two pixel rows.
    session.snap.SegmentSince = clock.Now() - 45min - 5s;
    std::unique_ptr<Window> w = make();
    show(*w);
    run(*w, 1s);
    const QImage img = w->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int boundary : {140, 252}) {
        for (int y = boundary - 1; y <= boundary + 1; ++y) {
            const QColor above = img.pixelColor(5, y - 1), here = img.pixelColor(5, y);
            EXPECT_NEAR(here.red(), above.red(), 4) << y;
            EXPECT_NEAR(here.green(), above.green(), 4) << y;
        }
    }
}

TEST_F(EdgePulseStrip, AtRestItDrawsOnlyTheStepsOfItsBreathAndItsLiquid) {
    // 24:00 of 30:00: the liquid stands on its 224th pixel; the next is half a pixel away,
    // 3.2 s on.
    for (const bool onWindow : {false, true}) {
        SCOPED_TRACE(onWindow ? "the window's own opacity" : "the opacity painted");
        blends = onWindow;
        session.snap.SegmentSince = clock.Now() - 24min;
        std::unique_ptr<Window> w = make();
        show(*w);
        run(*w, 1s);
        QCoreApplication::processEvents();
        StripSurface& s = surface(*w);
        EXPECT_EQ(s.OpacityOnWindow(), onWindow);
        const int layerDraws = s.LayerDraws(), paints = s.Paints();
        const DrawList body = s.Shown().Body;

        // One whole breath: each step of its swing twice, the frames well apart, from 0.68
        // to 0.80 and back, the body untouched.
        std::vector<Duration> gaps;
        float lo = 2, hi = -1;
        const int frames = follow(*w, 1800ms, [&](Duration gap) {
            gaps.push_back(gap);
            const float o = onWindow ? static_cast<float>(w->Widget()->windowOpacity()) : s.Opacity();
            lo = std::min(lo, o);
            hi = std::max(hi, o);
        });
        EXPECT_GE(frames, 2 * kBreathSteps - 1);
        EXPECT_LE(frames, 2 * kBreathSteps + 1);
        for (std::size_t i = 1; i < gaps.size(); ++i)  // the first was planned before the breath was followed
            EXPECT_GE(gaps[i], 100ms) << i;
        EXPECT_NEAR(lo, 0.68f, 0.005f);
        EXPECT_NEAR(hi, 0.80f, 0.005f);
        EXPECT_EQ(s.LayerDraws(), layerDraws);
        if (onWindow) {
            EXPECT_EQ(s.Paints(), paints) << "the desktop blends the breath";
        } else {
            EXPECT_GE(s.Paints(), paints + frames - 1) << "the layer is painted at each new opacity";
            EXPECT_LE(s.Paints(), paints + frames);
        }

        // The liquid rises by a pixel on its own, without a step of the program.
        follow(*w, 1500ms);
        EXPECT_NE(s.Shown().Body, body);
        QCoreApplication::processEvents();
        EXPECT_EQ(s.LayerDraws(), layerDraws + 1);
    }
}

TEST_F(EdgePulseStrip, TakesNoFramesWhileNobodyCanSeeIt) {
    std::unique_ptr<Window> w = make();
    show(*w);
    run(*w, 1s);
    ASSERT_TRUE(surface(*w).Framing()) << "a running Focus target breathes";
    unseen = true;  // the screen locked
    w->Frame();
    EXPECT_FALSE(surface(*w).Framing());
    // Not even while its waves would run.
    QCursor::setPos(w->Widget()->geometry().center());
    w->Frame();
    EXPECT_FALSE(surface(*w).Framing());
    unseen = false;
    w->Repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(surface(*w).Framing());
}

TEST(EdgePulseNumbers, ShadowIsSoftAndBlurredOncePerText) {
    const std::vector<CopyLine> lines = HoverCopyLines(timer::ModeFocus, 48, 12min, 25min, 1.0f, "");
    // The numbers alone, then with their shadow, over nothing.
    auto paint = [&](CopyPainter& copy, const std::vector<CopyLine>& what) {
        QImage img(56, 280, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        copy.Paint(p, what, QRectF(0, 0, 56, 280));
        p.end();
        return img.convertToFormat(QImage::Format_ARGB32);
    };
    std::vector<CopyLine> bare = lines;
    for (CopyLine& l : bare)
        l.ShadowColor.A = 0;
    CopyPainter copy;
    const QImage text = paint(copy, bare), shadowed = paint(copy, lines);
    // A sharp shadow one pixel down stays within a pixel of the text; a blur of 2 reaches
    // farther, and fades as it goes.
    int far = 0, nearStrength = 0, farStrength = 0;
    for (int y = 0; y < 280; ++y) {
        for (int x = 0; x < 56; ++x) {
            if (qAlpha(shadowed.pixel(x, y)) == 0 || qAlpha(text.pixel(x, y)) != 0) continue;
            int distance = 99;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (text.valid(x + dx, y + dy) && qAlpha(text.pixel(x + dx, y + dy)) > 0)
                        distance = std::min(distance, std::max(std::abs(dx), std::abs(dy)));
            if (distance >= 2) {
                ++far;
                farStrength = std::max(farStrength, qAlpha(shadowed.pixel(x, y)));
            } else {
                nearStrength = std::max(nearStrength, qAlpha(shadowed.pixel(x, y)));
            }
        }
    }
    EXPECT_GT(far, 20);
    EXPECT_GT(nearStrength, farStrength);
    EXPECT_LT(farStrength, 140 / 2) << "far from the text the shadow is faint";

    // Each text is blurred once: frames of a fade do not blur again; a new elapsed time
    // blurs only its own line.
    CopyPainter counted;
    paint(counted, lines);
    EXPECT_EQ(counted.Blurs(), 3);
    paint(counted, HoverCopyLines(timer::ModeFocus, 48, 12min, 25min, 0.5f, ""));
    EXPECT_EQ(counted.Blurs(), 3);
    paint(counted, HoverCopyLines(timer::ModeFocus, 48, 12min + 1s, 25min, 1.0f, ""));
    EXPECT_EQ(counted.Blurs(), 4);
}

}  // namespace
}  // namespace vantrel::edgepulse
