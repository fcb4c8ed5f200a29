#include "core/winplace/near_tray.h"

#include <algorithm>

namespace vantrel::winplace {
namespace {

// The gap between the tray icon and the window.
constexpr int kGap = 6;

}  // namespace

bool TrayBoundsKnown(const Bounds& tray) {
    return tray.width != 0 && tray.height != 0;
}

Position NearTrayPosition(const Bounds& tray, const Bounds& workArea, int width, int height) {
    // C++ integer division rounds towards zero, as the centring needs for a window wider
    // than the icon.
    int x = tray.x + (tray.width - width) / 2;
    x = std::min(x, workArea.x + std::max(0, workArea.width - width));
    x = std::max(x, workArea.x);

    int y = tray.y + tray.height + kGap;
    if (workArea.y + workArea.height < tray.y + tray.height + height + kGap) {
        y = tray.y - height - kGap;
    }
    y = std::min(y, workArea.y + std::max(0, workArea.height - height));
    y = std::max(y, workArea.y);
    return {x, y};
}

Position CentredIn(const Bounds& area, int width, int height) {
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2};
}

}  // namespace vantrel::winplace
