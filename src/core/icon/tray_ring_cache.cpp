#include "core/icon/tray_ring_cache.h"

#include "core/icon/ring_geometry.h"
#include "core/icon/tray_ring.h"
#include "core/icon/tray_size.h"

namespace vantrel::icon {

const RgbaImage& TrayRingCache::Frame(timer::Mode mode, int size, double progress, bool* changed) {
    const int pixels = trayRingSize(size);
    bool redraw = pixels != drawnSize || mode != drawnMode;
    if (pixels != drawnSize) {
        const RingGeometry g = ringGeometry(pixels);
        ring.clear();
        for (int y = 0; y < pixels; ++y) {
            for (int x = 0; x < pixels; ++x) {
                if (ringCoverage(centreDistance(x, y, g), g) > 0) ring.push_back(pixelAngle(x, y, g));
            }
        }
    }
    // The same test the drawing makes, pixel by pixel, without the angles' atan2.
    const bool arc = progress > 0;
    const ArcSpan span = trayArc(progress);
    std::vector<bool> held(ring.size(), false);
    for (std::size_t i = 0; arc && i < ring.size(); ++i)
        held[i] = span.Full() || span.Contains(ring[i]);
    redraw = redraw || held != onArc;

    if (redraw) {
        image = trayRingImage(mode, size, progress);
        drawnSize = pixels;
        drawnMode = mode;
        onArc = std::move(held);
    }
    if (changed != nullptr) *changed = redraw;
    return image;
}

}  // namespace vantrel::icon
