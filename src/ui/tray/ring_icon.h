// The tray ring as a Qt icon.
#pragma once

#include <QIcon>

#include "core/icon/rgba_image.h"

namespace vantrel::tray {

// The ring's straight-alpha RGBA pixels, taken as they are: no PNG is encoded and decoded
// each time the ring moves, and nothing of a frame stays behind in the toolkit's pixmap
// cache once the icon has moved on.
QIcon RingIcon(const icon::RgbaImage& ring);

}  // namespace vantrel::tray
