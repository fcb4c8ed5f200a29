#include "core/icon/tray_ring_cache.h"

#include <gtest/gtest.h>

#include "core/icon/tray_ring.h"

namespace vantrel::icon {
namespace {

using timer::Mode;

// Over a whole Focus segment, second by second, at every tray size: each frame is exactly
// what the drawing gives, and "changed" is true exactly when its bytes differ from the
// frame before, also across the blink, a mode switch and a size change.
TEST(TrayRingCache, FramesMatchTheDrawingAndChangeExactlyWhenTheirBytesDo) {
    TrayRingCache cache;
    std::vector<std::uint8_t> previous;
    int redraws = 0, steps = 0;
    auto step = [&](Mode mode, int size, double progress) {
        bool changed = false;
        const RgbaImage& frame = cache.Frame(mode, size, progress, &changed);
        const RgbaImage want = trayRingImage(mode, size, progress);
        ASSERT_EQ(frame.Size, want.Size);
        ASSERT_EQ(frame.Pixels, want.Pixels)
            << "mode " << mode << " size " << size << " progress " << progress;
        ASSERT_EQ(changed, frame.Pixels != previous) << "size " << size << " progress " << progress;
        previous = frame.Pixels;
        redraws += changed;
        ++steps;
    };
    for (int size : {16, 22, 24, 32, 48}) {
        SCOPED_TRACE(size);
        for (int second = 0; second <= 1800; ++second)
            step(Mode::ModeFocus, size, second / 1800.0);
        for (double blink : {0.0, 1.0, 0.0, 1.0})
            step(Mode::ModeFocus, size, blink);
        step(Mode::ModeBreak, size, 1.0);
        step(Mode::ModeBreak, size, 1.0);
        step(Mode::ModeFocus, size, 1e-12);  // a segment just begun: no arc yet
    }
    EXPECT_LT(redraws * 4, steps);  // most seconds reuse the frame
}

}  // namespace
}  // namespace vantrel::icon
