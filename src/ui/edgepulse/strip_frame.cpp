// One frame of the strip: the snapshot's progress (or the debug preview), the springs of
// the liquid, the width and the numbers, the hot state, the window's size and place, and
// the shapes the surface then paints. Frames keep coming only while something moves.
#include <algorithm>
#include <cmath>

#include "core/debug/debug.h"
#include "core/edgepulse/colors.h"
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

}  // namespace

void Window::Frame() {
    if (!win || !opts.Session || !win->isVisible()) return;
    session::EdgePulseSession& s = *opts.Session;
    s.SyncSnapshot();
    const timer::Snapshot snapshot = s.Snapshot();
    const Instant now = opts.Clock ? opts.Clock->Now() : Instant();
    const Duration mono = opts.Clock ? opts.Clock->Monotonic() : Duration{};

    timer::Progress progress = timer::EdgePulseProgress(now, snapshot);
    Duration elapsed = std::max(Duration::zero(), now - snapshot.SegmentSince);
    bool preview = false;
    if (debug::Enabled()) {
        if (const std::optional<double> u = debug::EdgePulseRatio()) {
            progress = timer::EdgeProgressFromRatio(*u);
            if (snapshot.WorkTarget > Duration::zero()) {
                elapsed = Duration(
                    static_cast<Duration::rep>(*u * static_cast<double>(snapshot.WorkTarget.count())));
            }
            preview = true;
        }
    }

    tickSnap(mono);
    const config::EdgeSide side = dockSide();
    bool more = false;

    const bool handled = drag.active || snap.active;
    const float target = std::min(SanitizeRatio(static_cast<float>(progress.Ratio)), kRatioCeiling);
    // While previewing or handled the liquid shows its target at once; the spring resumes
    // from its own state afterwards.
    const float ratio = preview || handled ? target : anim.ratio.Towards(target, mono);
    more = more || (!preview && !handled && anim.ratio.Moving());

    const bool hot = handled || stripHot;
    const float m = anim.width.Towards(hot ? kExpandedWidth : kCollapsedWidth, mono);
    more = more || anim.width.Moving() || handled;

    const float opacity = StripOpacity(progress.Phase, m, now);
    more = more || progress.Phase == 1 || progress.Phase == 2;

    const int q = std::clamp(static_cast<int>(std::lround(m)), kCollapsedWidth, kExpandedWidth);
    applyStripFrame(side, kStripHeight, m);
    const float t = anim.hoverText.Towards(hot && m >= kHoverTextWidth ? 1.0f : 0.0f, mono);
    more = more || anim.hoverText.Moving();

    const bool wasHot = stripHot;
    updateStripHot(side, kStripHeight, m);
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
    f.Opacity = opacity;
    const RectF element{0, 0, static_cast<float>(q), static_cast<float>(kStripHeight)};
    paintStripBody(f.Body, right, moved, element, m, ratio, clocks);
    if (!dots.empty()) paintRipples(f.Ripples, right, moved, element, m, dots);
    f.Copy = HoverCopyLines(snapshot.Mode, progress.Percent, elapsed, snapshot.WorkTarget, t,
                            i18n::T("settings.mode.resting"));
    win->Present(f);
    win->KeepFraming(more);
}

}  // namespace vantrel::edgepulse
