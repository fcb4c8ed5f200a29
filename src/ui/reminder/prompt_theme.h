// The look of the full-screen break prompt in a light or a dark desktop: the panels' zinc
// greys and blue accent, with a dark counterpart of each.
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

// Dark when the palette's window colour is dark: Qt 6.4 names no colour scheme, but every
// platform theme that follows a dark desktop hands out a dark window colour.
PromptTheme PromptThemeFor(const QPalette& palette);

QColor ToQColor(Color c);
Color FromQColor(const QColor& c);

}  // namespace vantrel::reminder
