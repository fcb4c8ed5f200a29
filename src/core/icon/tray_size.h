// The tray icon's pixel size: the size rules shared by the platform's metric and the
// renderer.
#pragma once

namespace vantrel::icon {

// The system's small-icon width made usable: clamped to 16..48, then rounded up to an
// even number so the ring's centre falls between pixels. 0 (a failed query) gives 16.
int ClampTrayIconSize(int metric);

// The size the renderer draws at: a size below 16 is too small for the ring and glyph to
// read, so 32 is drawn instead.
int trayRingSize(int size);

}  // namespace vantrel::icon
