// The light look of the small information panels (About, Help): a white face, near-black
// text, a muted grey for secondary text and the tray ring's blue as the accent, all carried
// by the palette so every child widget follows it.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vantrel::winplace {

// Sets the light palette on panel (children inherit it). Muted text is the palette's
// PlaceholderText; links are the accent.
void ApplyPanelTheme(QWidget* panel);

// A label with the text at px pixels; muted labels draw in the palette's muted colour.
// Pixel sizes keep the layout's proportions on every platform's default font.
QLabel* PanelLabel(const QString& text, int px, bool bold = false, bool muted = false);

// Gives a button the filled accent look of a panel's main action, at least minWidth wide.
void MakePrimaryButton(QPushButton* button, int minWidth);

}  // namespace vantrel::winplace
