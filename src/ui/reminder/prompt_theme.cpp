#include "ui/reminder/prompt_theme.h"

#include <QPalette>

#include "core/palette/palette.h"
#include "ui/palette/qt_color.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::reminder {

PromptTheme PromptThemeFor(const QPalette& palette) {
    const winplace::PanelColors panel = winplace::PanelColorsFor(palette);
    PromptTheme t;
    t.Dark = panel.Dark;
    t.Background = panel.Face;
    t.Text = panel.Text;
    t.Muted = panel.Muted;
    t.Buttons = {
        .Accent = ui::FromQColor(panel.Accent),
        .AccentText = palette::kWhite,
        .Surface = ui::FromQColor(panel.Surface),
        .Text = ui::FromQColor(panel.Text),
        .PressedSurface = ui::FromQColor(panel.SurfacePressed),
        .Border = ui::FromQColor(panel.Border),
    };
    return t;
}

}  // namespace vantrel::reminder
