// Where the small panels (About, Help, settings, updates) open: next to the tray icon,
// inside the work area. Pure arithmetic on rectangles in the desktop's logical pixels, so
// it is checked without a screen; src/ui/winplace/near_tray.h applies it to real windows.
#pragma once

namespace vantrel::winplace {

struct Bounds {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Position {
    int x = 0;
    int y = 0;
    bool operator==(const Position&) const = default;
};

// True when the tray icon's bounds say where it is: trays that cannot tell report a zero
// width or height.
bool TrayBoundsKnown(const Bounds& tray);

// The top-left corner for a window of width x height: horizontally centred on the tray
// icon, 6 px below it, or 6 px above it when it would not fit below; then pulled inside the
// work area (left and top edges win when the window is larger than the area).
Position NearTrayPosition(const Bounds& tray, const Bounds& workArea, int width, int height);

// The top-left corner that centres a window of width x height in the area.
Position CentredIn(const Bounds& area, int width, int height);

}  // namespace vantrel::winplace
