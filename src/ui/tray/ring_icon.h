// The tray ring as a Qt icon.
#pragma once

#include <QIcon>

#include "core/icon/rgba_image.h"

namespace vantrel::tray {

// The ring's straight-alpha RGBA pixels, taken as they are: no PNG is encoded and decoded
// each time the ring moves.
QIcon RingIcon(const icon::RgbaImage& ring);

}  // namespace vantrel::tray
