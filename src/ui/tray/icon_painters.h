// Turns a menu icon drawing into images of any size in one colour. Qt Svg draws it where
// the build has that module (VANTREL_HAVE_QT_SVG); the Windows Qt build has not, so there
// the same path data goes through QPainterPath and looks the same.
#pragma once

#include <QColor>
#include <QImage>
#include <functional>
#include <optional>

#include "ui/tray/menu_icon_drawings.h"

namespace vantrel::tray {

// A parsed drawing: paints it at px×px pixels, stroked in the colour, on transparency.
using IconPainter = std::function<QImage(int px, const QColor& color)>;

// Nothing when a path of the drawing is not valid path data.
std::optional<IconPainter> PathIconPainter(const IconDrawing& drawing);

#ifdef VANTREL_HAVE_QT_SVG
// Nothing when the SVG document does not parse.
std::optional<IconPainter> SvgIconPainter(const IconDrawing& drawing);
#endif

// The painter this build uses.
std::optional<IconPainter> NativeIconPainter(const IconDrawing& drawing);

}  // namespace vantrel::tray
