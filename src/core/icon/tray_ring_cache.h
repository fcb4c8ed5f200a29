// The tray ring frame after frame, redrawn only when a pixel would change. The arc takes a
// ring pixel or not by the angle of its centre alone, so two progress values that put the
// same ring pixels on the arc draw the same bytes: comparing that set is far cheaper than
// drawing (the ring moves a pixel every several seconds, the ticker asks every second).
#pragma once

#include <vector>

#include "core/icon/rgba_image.h"
#include "core/timer/snapshot.h"

namespace vantrel::icon {

class TrayRingCache {
public:
    // The frame trayRingImage(mode, size, progress) draws; changed (when given) tells
    // whether it differs from the frame of the previous call.
    const RgbaImage& Frame(timer::Mode mode, int size, double progress, bool* changed = nullptr);
    // Whether Frame would draw anything other than the last frame, without drawing; true
    // before the first frame.
    bool Differs(timer::Mode mode, int size, double progress) const;

private:
    int drawnSize = -1;
    timer::Mode drawnMode = timer::ModeFocus;
    std::vector<double> ring;  // the centre angle of every pixel the ring covers
    std::vector<bool> onArc;   // which of them the last frame's arc holds
    RgbaImage image{0};
};

}  // namespace vantrel::icon
