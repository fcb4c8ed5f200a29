#include "ui/tray/ring_icon.h"

#include <QImage>
#include <QPixmap>

namespace vantrel::tray {

QIcon RingIcon(const icon::RgbaImage& ring) {
    const QImage view(ring.Pixels.data(), ring.Size, ring.Size, ring.Size * 4, QImage::Format_RGBA8888);
    // fromImage copies the pixels, so the icon outlives the ring's buffer.
    return QIcon(QPixmap::fromImage(view));
}

}  // namespace vantrel::tray
