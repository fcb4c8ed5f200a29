#include "core/edgepulse/waves.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/edgepulse/colors.h"

namespace vantrel::edgepulse {

namespace {

constexpr float kTwoPiF = 6.2831855f;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kWaveDepth = 26.0f;  // how far below the surface a wave's fill reaches
constexpr float kWavelength = 28.0f;
constexpr float kSampleStep = 1.25f;

struct WaveLayer {
    float phaseOffset;
    float amplitudeFactor;
    float drift;  // px the rest line bobs at full reveal
};
constexpr WaveLayer kLayers[3] = {{0.0f, 1.0f, 1.0f}, {1.0f / 3.0f, 0.92f, 2.0f}, {2.0f / 3.0f, 0.84f, 3.0f}};

}  // namespace

float WaveReveal(float m) {
    return std::clamp((m - 22.0f) / 33.5f, 0.0f, 1.0f);
}

float LoopValue(Duration sinceStart, Duration period) {
    if (period <= Duration::zero()) return 0.0f;
    Duration into = sinceStart % period;
    if (into < Duration::zero()) into += period;
    const float v =
        static_cast<float>(static_cast<double>(into.count()) / static_cast<double>(period.count()));
    // A nanosecond before the loop's end rounds to 1 in a float: that is the loop's start.
    return v < 1.0f ? v : 0.0f;
}

WaveClocks sampleWaves(Duration sinceLoopsStarted, float m) {
    return {true,
            LoopValue(sinceLoopsStarted, kWaveTravelPeriod),
            LoopValue(sinceLoopsStarted, kWaveBreathPeriods[0]),
            LoopValue(sinceLoopsStarted, kWaveBreathPeriods[1]),
            LoopValue(sinceLoopsStarted, kWaveBreathPeriods[2]),
            WaveReveal(m)};
}

double waveSurfaceY(double X, double x0, double rest, double amp, double wavelength, double phase) {
    return rest - amp * std::sin(kTwoPi * (X - x0) / wavelength - kTwoPi * phase);
}

void fillWave(DrawList& out, float x0, float x1, float bottom, float rest, float amp, float wavelength,
              float phase, Rgba colour) {
    Path shape;
    auto surface = [&](float X) {
        return PointF{X, static_cast<float>(waveSurfaceY(X, x0, rest, amp, wavelength, phase))};
    };
    shape.push_back({PathElement::Kind::Move, {}, {}, surface(x0)});
    for (float X = x0 + kSampleStep; X < x1; X += kSampleStep)
        shape.push_back({PathElement::Kind::Line, {}, {}, surface(X)});
    shape.push_back({PathElement::Kind::Line, {}, {}, surface(x1)});
    shape.push_back({PathElement::Kind::Line, {}, {}, {x1, bottom}});
    shape.push_back({PathElement::Kind::Line, {}, {}, {x0, bottom}});
    shape.push_back({PathElement::Kind::Close, {}, {}, {}});

    float top = bottom, low = bottom;
    for (const PathElement& e : shape) {
        if (e.Op == PathElement::Kind::Close) continue;
        top = std::min(top, e.To.Y);
        low = std::max(low, e.To.Y);
    }
    DrawOp op;
    op.Op = DrawOp::Kind::GradientPath;
    op.Shape = std::move(shape);
    op.Color = colour;
    op.Color2 = WithAlpha(colour, 0.0f);
    op.GradientTop = top;
    op.GradientBottom = low;
    out.push_back(std::move(op));
}

void paintWaves(DrawList& out, RectF rect, float surfaceY, float r, const WaveClocks& clocks) {
    const float right = rect.X + rect.W;
    const float waveBottom = std::min(rect.Y + rect.H, surfaceY + kWaveDepth);
    const float reveal = clocks.Reveal;
    const Rgba c = stripSurfaceColor(r);
    const Rgba colours[3] = {WithAlpha(Mix(c, kBlack, 0.18f), 0.96f * reveal), WithAlpha(c, 0.68f * reveal),
                             WithAlpha(Mix(c, kWhite, 0.22f), 0.39f * reveal)};
    const float breathClocks[3] = {clocks.B0, clocks.B1, clocks.B2};

    for (int i = 0; i < 3; ++i) {
        const WaveLayer& layer = kLayers[i];
        const float swing = std::sin(kTwoPiF * breathClocks[i]);
        const float breath = 0.5f * (1.0f + swing);
        const float amplitude = 3.0f * reveal * layer.amplitudeFactor * (0.82f + 0.18f * breath);
        const float restLine = surfaceY + swing * layer.drift * reveal;
        float phase = clocks.Travel + layer.phaseOffset;
        if (phase >= 1.0f) phase -= 1.0f;
        if (phase < 0.0f) phase += 1.0f;
        fillWave(out, rect.X, right, waveBottom, restLine, amplitude, kWavelength, phase, colours[i]);
    }
}

}  // namespace vantrel::edgepulse
