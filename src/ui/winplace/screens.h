// Which display a point belongs to, for windows placed by a point of their own (a centre, a
// cursor) rather than by the tray icon.
#pragma once

#include <QPoint>
#include <QRect>

#include "core/winplace/near_tray.h"

class QScreen;

namespace vantrel::winplace {

// The screen holding the point, else the one whose area comes closest to it; the primary
// screen when there is none at all (null only while no screen exists).
QScreen* ScreenNearest(const QPoint& point);

// The work area (the screen less the panels and docks) of the screen nearest the point; an
// empty area when there is no screen.
Bounds WorkAreaNear(const QPoint& point);

Bounds BoundsOf(const QRect& r);

}  // namespace vantrel::winplace
