#include "core/edgepulse/hover_copy.h"

#include <utility>

#include "core/edgepulse/colors.h"
#include "core/timer/format.h"

namespace vantrel::edgepulse {

namespace {

constexpr float kTextShadow = 0.55f;          // shadow strength under the white lines
constexpr float kSecondaryShadow = 0.45f;     // and under the dimmer ones
constexpr char kNoTarget[] = "\xE2\x80\x94";  // em dash

CopyLine line(std::string text, int size, bool bold, bool secondary, float fade, int paddingBelow = 0) {
    CopyLine l;
    l.Text = std::move(text);
    l.PixelSize = size;
    l.Bold = bold;
    l.Color = WithAlpha(secondary ? kSecondaryTextColor : kTextColor, fade);
    l.ShadowColor = kBlack;
    l.ShadowColor.A = AlphaByte((secondary ? kSecondaryShadow : kTextShadow) * fade);
    l.PaddingBelow = paddingBelow;
    return l;
}

}  // namespace

std::vector<CopyLine> HoverCopyLines(timer::Mode mode, int percent, Duration elapsed, Duration focusTarget,
                                     float fade, std::string_view breakText) {
    if (!(fade > 0.01f)) return {};
    const std::string elapsedText = timer::FormatElapsed(elapsed);
    if (mode == timer::ModeBreak) {
        return {line(elapsedText, 13, true, false, fade),
                line(std::string(breakText), 10, false, true, fade)};
    }
    const std::string target = focusTarget > Duration::zero() ? timer::FormatElapsed(focusTarget) : kNoTarget;
    return {line(timer::FormatEdgePulsePercent(percent), 13, true, false, fade, 8),
            line(elapsedText, 11, false, false, fade), line("/ " + target, 10, false, true, fade)};
}

}  // namespace vantrel::edgepulse
