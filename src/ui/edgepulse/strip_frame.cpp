// One frame of the strip: the snapshot's progress (or the debug preview), the springs of
// the liquid, the width and the numbers, the hot state, the window's size and place, and
// the shapes the surface then paints. Frames come every 16 ms only while something moves;
// at rest only when the breath or the liquid takes its next step, and none while nobody
// can see the strip.
#include <algorithm>
#include <cmath>

#include "core/debug/debug.h"
#include "core/edgepulse/colors.h"
#include "core/edgepulse/idle_pacing.h"
#include "core/edgepulse/ripple.h"
#include "core/edgepulse/strip_body.h"
#include "core/edgepulse/strip_drag.h"
#include "core/edgepulse/waves.h"
#include "core/i18n/translate.h"
#include "core/timer/format.h"
#include "ui/edgepulse/strip_surface.h"
#include "ui/edgepulse/strip_window.h"

namespace vantrel::edgepulse {

namespace {

constexpr float kHoverTextWidth = 55.25f;  // the numbers fade in only on the fully widened strip
constexpr float kWavesFromWidth = 22;
constexpr Duration kMotionFrame = std::chrono::milliseconds(16);
// One pixel of the strip's height, as a ratio, with room for the float's rounding.
constexpr float kOnePixel = 1.0001f / kStripHeight;

std::optional<Duration> sooner(std::optional<Duration> a, std::optional<Duration> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

}  // namespace

void Window::Frame() {
    build(true);
}

void Window::frameDue() {
    build(moving);
}

void Window::build(bool lookAtPointer) {
    if (!win || !opts.Session || !win->isVisible()) return;
    opts.Session->SyncSnapshot();
    buildFrom(lookAtPointer, opts.Clock ? opts.Clock->Now() : Instant(), opts.Session->Snapshot());
}

void Window::buildFrom(bool lookAtPointer, Instant now, const timer::Snapshot& snapshot) {
    const Duration mono = opts.Clock ? opts.Clock->Monotonic() : Duration{};

    timer::Progress progress = timer::EdgePulseProgress(now, snapshot);
    Duration elapsed = std::max(Duration::zero(), now - snapshot.SegmentSince);
    bool preview = false;
    if (debug::Enabled()) {
        if (const std::optional<double> u = debug::EdgePulseRatio()) {
            progress = timer::EdgeProgressFromRatio(*u);
            if (snapshot.FocusTarget > Duration::zero()) {
                elapsed = Duration(
                    static_cast<Duration::rep>(*u * static_cast<double>(snapshot.FocusTarget.count())));
            }
            preview = true;
        }
    }

    if (drag.active && pressLost(mono)) drag = DragState{};
    tickSnap(mono);
    const config::EdgeSide side = dockSide();
    bool more = false;

    const bool handled = drag.active || snap.active;
    const float target = std::min(SanitizeRatio(static_cast<float>(progress.Ratio)), kRatioCeiling);
    // While previewing or handled the liquid shows its target at once; the spring resumes
    // from its own state afterwards. Otherwise it shows whole pixels: a Focus segment's
    // liquid then rises a pixel at a time, each step too small to ease, and a frame in
    // between would show nothing new.
    float ratio = target;
    if (!preview && !handled) {
        const float onPixels = static_cast<float>(RatioOnPixels(target));
        if (anim.ratio.Started() && !anim.ratio.Moving() &&
            std::abs(onPixels - anim.ratio.Value()) <= kOnePixel)
            anim.ratio.Place(onPixels);
        ratio = anim.ratio.Towards(onPixels, mono);
        more = more || anim.ratio.Moving();
    }

    const bool hot = handled || stripHot;
    const float m = anim.width.Towards(hot ? kExpandedWidth : kCollapsedWidth, mono);
    more = more || anim.width.Moving() || handled;

    const float opacity = BreathOpacity(progress.Phase, m, now);

    const int q = std::clamp(static_cast<int>(std::lround(m)), kCollapsedWidth, kExpandedWidth);
    applyStripFrame(side, kStripHeight, m);
    const float t = anim.hoverText.Towards(hot && m >= kHoverTextWidth ? 1.0f : 0.0f, mono);
    more = more || anim.hoverText.Moving();

    const bool wasHot = stripHot;
    if (lookAtPointer || handled) updateStripHot(side, kStripHeight, m);
    more = more || stripHot != wasHot;

    const bool right = side == config::EdgeSide::Right;
    const bool dragging = drag.active;
    const bool moved = dragging && drag.moved;

    WaveClocks clocks;
    if (std::min(ratio, 1.0f) * kStripHeight > 2 && m >= kWavesFromWidth) {
        if (!anim.wavesStarted) {
            anim.wavesStarted = true;
            anim.wavesStart = mono;
        }
        clocks = sampleWaves(mono - anim.wavesStart, m);
        more = true;
    }

    std::vector<RippleDot> dots;
    if (!dragging && pulseGen != 0) {
        if (anim.rippleGen != pulseGen) {
            anim.rippleGen = pulseGen;
            anim.rippleStart = mono;
            anim.rippleX = pulseX;
            anim.rippleY = pulseY;
        }
        const Duration age = mono - anim.rippleStart;
        dots = rippleDots(age, anim.rippleX, anim.rippleY, kStripHeight, static_cast<float>(q));
        more = more || RippleAlive(age);
    }

    StripFrame f;
    f.Width = q;
    const RectF element{0, 0, static_cast<float>(q), static_cast<float>(kStripHeight)};
    paintStripBody(f.Body, right, moved, element, m, ratio, clocks);
    if (!dots.empty()) paintRipples(f.Ripples, right, moved, element, m, dots);
    f.Copy = HoverCopyLines(snapshot.Mode, progress.Percent, elapsed, snapshot.FocusTarget, t,
                            i18n::T("settings.mode.resting"));
    win->Present(f);
    win->SetOpacity(opacity);

    moving = more;
    if (opts.Unseen && opts.Unseen()) {
        win->ScheduleFrame(std::nullopt);
    } else if (more) {
        win->ScheduleFrame(kMotionFrame);
    } else {
        win->ScheduleFrame(sooner(UntilBreathStep(progress.Phase, now),
                                  preview ? std::nullopt : UntilLiquidStep(snapshot, now)));
    }
}

}  // namespace vantrel::edgepulse
