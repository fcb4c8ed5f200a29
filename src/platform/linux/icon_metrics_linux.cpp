#include "core/icon/tray_size.h"
#include "platform/icon_metrics.h"

namespace vantrel::platform {

namespace {

// What X11 tray hosts commonly give a docked icon when they do not say.
constexpr int kDefaultTrayIconSize = 22;

}  // namespace

// X11 has no system small-icon metric: the size comes from the tray host, which the Qt
// tray code asks and passes in.
int trayIconPixelSize(std::optional<int> trayHostIconSize) {
    return icon::ClampTrayIconSize(trayHostIconSize.value_or(kDefaultTrayIconSize));
}

}  // namespace vantrel::platform
