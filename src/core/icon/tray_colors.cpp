#include "core/icon/tray_colors.h"

#include "core/palette/palette.h"

namespace vantrel::icon {

TrayColors trayColors(timer::Mode mode) {
    if (mode == timer::ModeBreak) {
        return {.Track = palette::kPaleGreen, .Arc = palette::kGreen, .Glyph = palette::kDeepGreen};
    }
    return {.Track = palette::kSlate, .Arc = palette::kBlue, .Glyph = palette::kDeepBlue};
}

}  // namespace vantrel::icon
