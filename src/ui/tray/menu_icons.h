// The menu's five icons in the colours of the menu's text.
#pragma once

#include <QIcon>
#include <QPalette>

#include "ui/tray/icon_painters.h"
#include "ui/tray/menu_icon_drawings.h"

namespace vantrel::tray {

// The drawing in the palette's colours of `text` (normal and disabled), drawn at the size
// asked for when the menu shows it. The drawings are parsed at the first drawing and shared
// by every later one; a drawing that does not parse gives a null icon, and its row goes
// without.
QIcon MenuIconFor(MenuIcon icon, const QPalette& palette, QPalette::ColorRole text);

}  // namespace vantrel::tray
