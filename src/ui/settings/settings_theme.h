// The settings window's theme, light or dark as the desktop is: its colours, text sizes and
// the few shared pieces (muted texts, dividers) that every block of the window is built from.
#pragma once

#include <QString>
#include <string>

class QFrame;
class QLabel;
class QWidget;

namespace vantrel::settings::theme {

// Text sizes in pixels, as the window's layout names them.
inline constexpr int kBodyPx = 13;
inline constexpr int kSmallPx = 11;

// The panels' palette (shared with About and Help) for the desktop, plus the base font and
// the style sheet of the settings controls; children inherit all three. Palette and style
// sheet follow the desktop when it turns from light to dark or back.
void Apply(QWidget* root);

QString Qs(const std::string& text);

// A label at the given pixel size; muted labels take the theme's muted text colour.
QLabel* MakeLabel(const std::string& text, int px, bool bold = false, bool muted = false);
// A wrapped, muted 11 px hint under a control.
QLabel* MakeHint(const std::string& text);
void SetPixelFont(QWidget* w, int px, bool bold);
QFrame* MakeDivider();

}  // namespace vantrel::settings::theme
