#include "core/icon/tray_colors.h"

namespace vantrel::icon {

TrayColors trayColors(timer::Mode mode) {
    if (mode == timer::ModeBreak) {
        return {.Track = {134, 239, 172, 208}, .Arc = {34, 197, 94, 255}, .Glyph = {20, 91, 50, 255}};
    }
    return {.Track = {148, 163, 184, 208}, .Arc = {59, 130, 246, 255}, .Glyph = {30, 64, 175, 255}};
}

}  // namespace vantrel::icon
