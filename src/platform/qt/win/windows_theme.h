// Dark desktops on Windows. Qt 6.4's Windows platform plugin hands out the desktop's dark
// palette only when asked to (its darkmode=2 option), and the native "windowsvista" style
// draws light controls whatever the palette says. So the program asks for the palette, and
// while it is dark draws its controls with Fusion (built into Qt Widgets), which paints every
// control from the palette; on a light desktop the native style stays.
#pragma once

#include <functional>

class QPalette;

namespace vantrel::platform {

// Before the QApplication exists: asks the platform plugin to follow the desktop's light or
// dark setting, unless the user chose the platform plugin (QT_QPA_PLATFORM; a -platform
// argument overrides us by itself).
void RequestDesktopColorScheme();

// Once the QApplication exists: takes back the environment variable RequestDesktopColorScheme
// set (programs started from this one see the user's environment), and picks the style for the
// palette now and again whenever the palette changes (the user switches the desktop between
// light and dark while the program runs). A style the user chose (-style, QT_STYLE_OVERRIDE) is
// left alone. Check boxes and radio buttons keep the general palette (see the .cpp). isDark
// tells a dark palette from a light one, as the program's panels tell it.
void FollowDesktopColorScheme(std::function<bool(const QPalette&)> isDark);

}  // namespace vantrel::platform
