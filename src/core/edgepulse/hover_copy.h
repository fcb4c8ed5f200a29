// The numbers that fade in on the fully expanded strip: in Focus the percentage of the
// target, the elapsed time and the target; in Break the elapsed time and a resting label.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/edgepulse/draw_list.h"
#include "core/timer/snapshot.h"

namespace vantrel::edgepulse {

// How the lines sit: a column centred on the strip, with this gap and padding, each line
// with a black shadow this far below and this soft.
inline constexpr int kCopyGap = 4;
inline constexpr int kCopyPaddingVertical = 10;
inline constexpr int kCopyPaddingHorizontal = 6;
inline constexpr int kCopyShadowOffsetY = 1;
inline constexpr int kCopyShadowBlur = 2;

// One single-line text, top to bottom.
struct CopyLine {
    std::string Text;
    int PixelSize = 0;
    bool Bold = false;
    Rgba Color;
    Rgba ShadowColor;
    int PaddingBelow = 0;
    bool operator==(const CopyLine&) const = default;
};

// The lines at hover factor fade (they fade in with it; none at 0.01 or less). breakText
// is the resting label in the current language, shown in Break.
std::vector<CopyLine> HoverCopyLines(timer::Mode mode, int percent, Duration elapsed, Duration focusTarget,
                                     float fade, std::string_view breakText);

}  // namespace vantrel::edgepulse
