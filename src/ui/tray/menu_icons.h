// The menu's five icons in the colours of the menu's text.
#pragma once

#include <QIcon>
#include <QPalette>

#include "ui/tray/icon_painters.h"
#include "ui/tray/menu_icon_drawings.h"

namespace vantrel::tray {

// An icon whose normal and disabled pixmaps are the drawing in the palette's colours of
// `text`, at the sizes a menu asks for from 100 % to 300 % scaling.
QIcon IconInColours(const IconPainter& painter, const QPalette& palette, QPalette::ColorRole text);

// The drawings are parsed on the first call and shared by every later one; a drawing
// that does not parse gives a null icon, and its row goes without.
QIcon MenuIconFor(MenuIcon icon, const QPalette& palette, QPalette::ColorRole text);

}  // namespace vantrel::tray
