// One frame of the Edge Pulse strip as the surface paints it, and the animation state the
// frames carry from one to the next.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "core/edgepulse/draw_list.h"
#include "core/edgepulse/hover_copy.h"
#include "core/edgepulse/spring_value.h"
#include "core/time/instant.h"

namespace vantrel::edgepulse {

struct StripAnimations {
    SpringValue ratio{std::chrono::milliseconds(500), 0.15};
    SpringValue width{std::chrono::milliseconds(500), 0.15};
    SpringValue hoverText{std::chrono::milliseconds(280), 0};
    // The wave loops run from the first frame that asked for them.
    bool wavesStarted = false;
    Duration wavesStart{};
    // The ripple of the last click the view has seen (its pulse generation).
    std::uint64_t rippleGen = 0;
    Duration rippleStart{};
    float rippleX = 0;
    float rippleY = 0;
};

// What the strip shows apart from its opacity, which breathes on its own.
struct StripFrame {
    int Width = 0;               // of the strip element, in pixels; 0 before the first frame
    DrawList Body;               // the track and the liquid, clipped to the silhouette
    DrawList Ripples;            // over the numbers
    std::vector<CopyLine> Copy;  // the numbers, top to bottom
    bool operator==(const StripFrame&) const = default;
};

}  // namespace vantrel::edgepulse
