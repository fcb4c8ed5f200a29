#include "core/icon/tray_ring_cache.h"

#include "core/icon/ring_geometry.h"
#include "core/icon/tray_ring.h"
#include "core/icon/tray_size.h"

namespace vantrel::icon {

namespace {

// The same test the drawing makes, pixel by pixel, without the angles' atan2.
bool held(double angle, double progress, const ArcSpan& span) {
    return progress > 0 && (span.Full() || span.Contains(angle));
}

}  // namespace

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
    const ArcSpan span = trayArc(progress);
    std::vector<bool> holds(ring.size(), false);
    for (std::size_t i = 0; i < ring.size(); ++i)
        holds[i] = held(ring[i], progress, span);
    redraw = redraw || holds != onArc;

    if (redraw) {
        image = trayRingImage(mode, size, progress);
        drawnSize = pixels;
        drawnMode = mode;
        onArc = std::move(holds);
    }
    if (changed != nullptr) *changed = redraw;
    return image;
}

bool TrayRingCache::Differs(timer::Mode mode, int size, double progress) const {
    if (trayRingSize(size) != drawnSize || mode != drawnMode) return true;
    const ArcSpan span = trayArc(progress);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (held(ring[i], progress, span) != onArc[i]) return true;
    }
    return false;
}

}  // namespace vantrel::icon
