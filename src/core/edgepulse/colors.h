// The Edge Pulse strip's palette and its colour model: how the liquid's colour follows the
// Focus ratio, green while far from the target, amber near it, and a red zone that grows
// down from the top once the target is passed. All arithmetic is in 32-bit floats, so the
// bytes are the same on every build.
#pragma once

#include "core/edgepulse/draw_list.h"
#include "core/palette/mix.h"
#include "core/palette/palette.h"

namespace vantrel::edgepulse {

using palette::kAmber;
using palette::kBlack;
using palette::kGreen;
using palette::kRed;
using palette::kTransparent;
using palette::kWhite;
using palette::Mix;

inline constexpr Rgba kTrackColor{0x18, 0x18, 0x1C, 0xFF};
inline constexpr Rgba kTextColor = kWhite;
inline constexpr Rgba kSecondaryTextColor{0xFF, 0xFF, 0xFF, 0xB8};

// The highest ratio the strip shows; beyond it nothing changes any more.
inline constexpr float kRatioCeiling = 2.6f;
// Green up to this ratio, then towards amber until the target.
inline constexpr float kRisingBreakpoint = 0.6f;

// 0 for v ≤ 0 (and NaN), 255 for v ≥ 1, else v × 255 rounded half up.
std::uint8_t AlphaByte(float v);
// c with its alpha scaled by f: A becomes AlphaByte(A / 255 × f).
Rgba WithAlpha(Rgba c, float f);

// A ratio the strip can paint: NaN, infinite or negative is 0, above the ceiling the ceiling.
float SanitizeRatio(float r);

// The red zone's share of the strip height: 0 up to the target, reaching 1 at twice it.
float overtimeRedFrac(float r);
// 1 up to twice the target, growing to 2 at the ceiling: how far the red zone's lower end
// has deepened towards red.
float overtimeRedStretch(float r);

struct BandHeights {
    float Green = 0, Middle = 0, Red = 0;  // from the bottom up
    bool operator==(const BandHeights&) const = default;
};
// The three bands of a strip h high whose red zone has the share redFrac.
BandHeights bandHeights(float h, float redFrac);

// Ramp positions (0 green, 1 amber) of the middle band's bottom (Lo) and top (Hi) edges: the
// rising ramp pushed up by the red zone.
struct GradientRange {
    float Lo = 0, Hi = 0;
    bool operator==(const GradientRange&) const = default;
};
GradientRange midGradientRange(float redFrac);

struct ZoneEnds {
    Rgba Top, Bottom;
    bool operator==(const ZoneEnds&) const = default;
};
// The red zone's colours at its top and bottom edges, for the stretch and share above.
ZoneEnds redZoneGradientEnds(float stretch, float redFrac);

// The liquid's colour below the target: green to 0.6, then towards amber.
Rgba colorAtRising(float r);
// The colour at height p (0 the strip's bottom, 1 its top) once the target is passed.
Rgba colorAtOvertime(float p, float r);
// The colour of the liquid's top at ratio r.
Rgba stripSurfaceColor(float r);

}  // namespace vantrel::edgepulse
