#include "core/edgepulse/liquid.h"

#include <algorithm>

#include "core/edgepulse/colors.h"

namespace vantrel::edgepulse {

namespace {

constexpr float kSurfaceLift = 5.0f;  // at full reveal, so the waves ride above the flat top
constexpr float kGlowHeight = 11.0f;  // at full reveal

void fillRect(DrawList& out, RectF rect, Rgba colour) {
    DrawOp op;
    op.Op = DrawOp::Kind::FillRect;
    op.Rect = rect;
    op.Color = colour;
    out.push_back(op);
}

// Vertical: top at the rectangle's top edge, bottom at its bottom edge.
void gradientRect(DrawList& out, RectF rect, Rgba top, Rgba bottom) {
    DrawOp op;
    op.Op = DrawOp::Kind::GradientRect;
    op.Rect = rect;
    op.Color = top;
    op.Color2 = bottom;
    op.GradientTop = rect.Y;
    op.GradientBottom = rect.Y + rect.H;
    out.push_back(op);
}

}  // namespace

void paintStripFill(DrawList& out, const WaveClocks& clocks, RectF rect, float r) {
    r = SanitizeRatio(r);
    const float fillH = std::min(r, 1.0f) * rect.H;
    if (fillH <= 0) return;
    float surfaceY = rect.Y + rect.H - fillH;
    float glow = 0;
    if (clocks.On && clocks.Reveal > 0) {
        surfaceY -= kSurfaceLift * clocks.Reveal;
        glow = kGlowHeight * clocks.Reveal;
    }
    paintFlatLiquid(out, rect, fillH, r);
    if (glow > 0) paintLiquidOverhang(out, rect, fillH, glow, r, clocks.Reveal);
    if (clocks.On && fillH > 2 && clocks.Reveal > 0) paintWaves(out, rect, surfaceY, r, clocks);
}

void paintFlatLiquid(DrawList& out, RectF rect, float fillH, float r) {
    AddSave(out);
    AddClipRect(out, {rect.X, rect.Y + rect.H - fillH, rect.W, fillH});
    paintLiquidBands(out, rect, r);
    AddRestore(out);
}

void paintLiquidBands(DrawList& out, RectF rect, float r) {
    const float x = rect.X, y = rect.Y, w = rect.W, h = rect.H;
    const float f = overtimeRedFrac(r);
    const float bottom = y + h;
    if (f <= 0) {
        fillRect(out, {x, bottom - 0.6f * h, w, 0.6f * h}, kGreen);
        gradientRect(out, {x, y, w, 0.4f * h}, kAmber, kGreen);
        return;
    }
    const BandHeights band = bandHeights(h, f);
    float cursor = bottom;
    if (band.Green > 0) {
        fillRect(out, {x, cursor - band.Green, w, band.Green}, kGreen);
        cursor -= band.Green;
    }
    if (band.Middle > 0) {
        const GradientRange range = midGradientRange(f);
        gradientRect(out, {x, cursor - band.Middle, w, band.Middle}, Mix(kGreen, kAmber, range.Hi),
                     Mix(kGreen, kAmber, range.Lo));
        cursor -= band.Middle;
    }
    if (band.Red > 0) {
        const ZoneEnds ends = redZoneGradientEnds(overtimeRedStretch(r), f);
        gradientRect(out, {x, cursor - band.Red, w, band.Red}, ends.Top, ends.Bottom);
    }
}

void paintLiquidOverhang(DrawList& out, RectF rect, float fillH, float glow, float r, float reveal) {
    const float bottom = rect.Y + rect.H;
    const float surface = bottom - fillH;
    const float top = std::max(rect.Y, surface - glow);
    const float lower = surface + 1;
    if (lower - top <= 0) return;
    const Rgba c = WithAlpha(stripSurfaceColor(r), reveal);
    gradientRect(out, {rect.X, top, rect.W, std::min(lower, bottom) - top}, WithAlpha(c, 0.0f), c);
}

}  // namespace vantrel::edgepulse
