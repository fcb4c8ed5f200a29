#include <windows.h>

#include "core/icon/tray_size.h"
#include "platform/icon_metrics.h"

namespace vantrel::platform {

int trayIconPixelSize(std::optional<int> /*trayHostIconSize*/) {
    // A failing call returns 0, which the clamp turns into 16.
    return icon::ClampTrayIconSize(GetSystemMetrics(SM_CXSMICON));
}

}  // namespace vantrel::platform
