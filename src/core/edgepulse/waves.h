// The three layered, breathing waves on the liquid's surface while the strip is widened.
// They share one travel clock, so their crests move towards +x together, a third of a
// wavelength apart; their heights and rest lines breathe on clocks of their own.
#pragma once

#include "core/edgepulse/draw_list.h"
#include "core/time/instant.h"

namespace vantrel::edgepulse {

// The wave loops of one frame. Off (all zero) while the strip is too narrow or the liquid
// too low for waves.
struct WaveClocks {
    bool On = false;
    float Travel = 0, B0 = 0, B1 = 0, B2 = 0;  // loop positions in [0, 1)
    float Reveal = 0;                          // 0 at width 22, 1 from 55.5
    bool operator==(const WaveClocks&) const = default;
};

inline constexpr Duration kWaveTravelPeriod = std::chrono::milliseconds(2100);
inline constexpr Duration kWaveBreathPeriods[3] = {
    std::chrono::milliseconds(2800), std::chrono::milliseconds(3600), std::chrono::milliseconds(4500)};

// How far the waves have come out at animated width m: 0 up to 22, 1 from 55.5.
float WaveReveal(float m);

// Position in [0, 1) of a loop of the given period that started sinceStart ago (a time
// before the start counts backwards from the end of the loop); 0 for a non-positive period.
float LoopValue(Duration sinceStart, Duration period);

// The clocks of a frame sinceLoopsStarted after the strip first asked for them (the four
// loops start together), at animated width m.
WaveClocks sampleWaves(Duration sinceLoopsStarted, float m);

// The wave's surface at X: rest − amp × sin(2π (X − x0) / λ − 2π phase).
double waveSurfaceY(double X, double x0, double rest, double amp, double wavelength, double phase);

// One wave from x0 to x1, its surface sampled every 1.25 px, filled down to bottom with
// colour fading to transparent over the path's height.
void fillWave(DrawList& out, float x0, float x1, float bottom, float rest, float amp, float wavelength,
              float phase, Rgba colour);

// The three waves of a liquid whose lifted surface is at surfaceY in the strip rect, at
// ratio r, drawn darkest first.
void paintWaves(DrawList& out, RectF rect, float surfaceY, float r, const WaveClocks& clocks);

}  // namespace vantrel::edgepulse
