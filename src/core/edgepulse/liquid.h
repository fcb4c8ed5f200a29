// The liquid inside the strip's body: colour bands laid out over the whole strip and shown
// up to the fill height, a soft glow above the surface and, on a widened strip, the waves.
#pragma once

#include "core/edgepulse/draw_list.h"
#include "core/edgepulse/waves.h"

namespace vantrel::edgepulse {

// The whole liquid of a strip rect at ratio r (sanitised here). An empty strip adds
// nothing; the glow and the waves come only with clocks that are on and revealed.
void paintStripFill(DrawList& out, const WaveClocks& clocks, RectF rect, float r);

// The bands clipped to the lowest fillH px of rect: Save, ClipRect, the bands, Restore.
void paintFlatLiquid(DrawList& out, RectF rect, float fillH, float r);

// The colour bands over the whole of rect, as if the strip were full, at ratio r.
void paintLiquidBands(DrawList& out, RectF rect, float r);

// The halo of the surface colour, glow px high above a liquid fillH high, overlapping it by
// 1 px and fading upwards; its strength follows reveal.
void paintLiquidOverhang(DrawList& out, RectF rect, float fillH, float glow, float r, float reveal);

}  // namespace vantrel::edgepulse
