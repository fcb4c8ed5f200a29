#include "ui/reminder/prompt_theme.h"

#include <QPalette>

namespace vantrel::reminder {
namespace {

// The light set is the one the settings, About and Help panels are drawn in.
PromptTheme light() {
    PromptTheme t;
    t.Background = QColor(0xff, 0xff, 0xff);
    t.Text = QColor(0x18, 0x18, 0x1b);
    t.Muted = QColor(0x71, 0x71, 0x7a);
    t.Buttons = {
        .Accent = {0x3b, 0x82, 0xf6, 0xff},
        .AccentText = {0xff, 0xff, 0xff, 0xff},
        .Surface = {0xf4, 0xf4, 0xf5, 0xff},
        .Text = {0x18, 0x18, 0x1b, 0xff},
        .PressedSurface = {0xe4, 0xe4, 0xe7, 0xff},
        .Border = {0xe4, 0xe4, 0xe7, 0xff},
    };
    return t;
}

// The same roles one step down the zinc scale, on the dark background.
PromptTheme dark() {
    PromptTheme t;
    t.Dark = true;
    t.Background = QColor(0x18, 0x18, 0x1b);
    t.Text = QColor(0xfa, 0xfa, 0xfa);
    t.Muted = QColor(0xa1, 0xa1, 0xaa);
    t.Buttons = {
        .Accent = {0x3b, 0x82, 0xf6, 0xff},
        .AccentText = {0xff, 0xff, 0xff, 0xff},
        .Surface = {0x27, 0x27, 0x2a, 0xff},
        .Text = {0xfa, 0xfa, 0xfa, 0xff},
        .PressedSurface = {0x3f, 0x3f, 0x46, 0xff},
        .Border = {0x3f, 0x3f, 0x46, 0xff},
    };
    return t;
}

}  // namespace

PromptTheme PromptThemeFor(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128 ? dark() : light();
}

QColor ToQColor(Color c) {
    return QColor(c.R, c.G, c.B, c.A);
}

Color FromQColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue()), static_cast<std::uint8_t>(rgb.alpha())};
}

}  // namespace vantrel::reminder
