// The look of the panels (settings, About, Help) on a light or a dark desktop: a white face,
// near-black text, a muted grey for secondary text and the tray ring's blue as the accent, or
// the same roles down the zinc scale on the full-screen prompt's dark face. The palette carries
// them, so every child widget follows; style sheets take them from PanelColors.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QObject;
class QPalette;
class QPushButton;
class QWidget;

namespace vantrel::winplace {

struct PanelColors {
    bool Dark = false;
    QColor Face;
    QColor Text;
    QColor Muted;
    QColor Accent;
    QColor Link;
    QColor Danger;          // a failure told inline
    QColor Surface;         // button and tab faces
    QColor SurfaceHover;    // ... under the pointer
    QColor SurfacePressed;  // ... while pressed
    QColor Border;          // their outlines and the dividers
    QColor Outline;         // slider grooves and checkbox outlines
    QColor Focus;           // a focused button's outline
    QColor TabText;         // an unselected tab's label
    QColor ScrollHandle;
    QColor ScrollHandleHover;
};

// A desktop is dark when its palette's window colour is: Qt 6.4 names no colour scheme, but
// every platform theme that follows a dark desktop hands out a dark window colour.
bool IsDark(const QPalette& desktop);
// The light or the dark set, for the desktop's palette.
PanelColors PanelColorsFor(const QPalette& desktop);

// Calls apply with the colours for the application's palette now, and again (on a later turn
// of the loop) each time the desktop turns from light to dark or back while owner exists.
void FollowDesktopTheme(QObject* owner, std::function<void(const PanelColors&)> apply);

// Sets the panel's palette from colors (children inherit it). Muted text is the palette's
// PlaceholderText; links are the accent.
void ApplyPanelTheme(QWidget* panel, const PanelColors& colors);

// A label with the text at px pixels; muted labels draw in the palette's muted colour.
// Pixel sizes keep the layout's proportions on every platform's default font.
QLabel* PanelLabel(const QString& text, int px, bool bold = false, bool muted = false);

// Gives a button the filled accent look of a panel's main action, at least minWidth wide.
void MakePrimaryButton(QPushButton* button, int minWidth);
// Switches a button between that look and the plain one (property "primary" tells which).
void SetPrimaryLook(QPushButton* button, bool primary);

}  // namespace vantrel::winplace
