// The look of the full-screen break prompt in a light or a dark desktop: the panels' colours
// (ui/winplace/panel_theme.h), light or dark as the panels take them.
#pragma once

#include <QColor>

#include "core/reminder/prompt_colors.h"

class QPalette;

namespace vantrel::reminder {

struct PromptTheme {
    bool Dark = false;
    QColor Background;
    QColor Text;
    QColor Muted;
    ButtonPalette Buttons;
    int Radius = 8;   // button corners
    int Spacing = 4;  // the unit button paddings are measured in
};

// Dark when the panels are (winplace::IsDark).
PromptTheme PromptThemeFor(const QPalette& palette);

}  // namespace vantrel::reminder
