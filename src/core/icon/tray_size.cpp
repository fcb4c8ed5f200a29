#include "core/icon/tray_size.h"

#include <algorithm>

namespace vantrel::icon {

int ClampTrayIconSize(int metric) {
    const int size = std::clamp(metric, 16, 48);
    return size % 2 == 0 ? size : size + 1;
}

int trayRingSize(int size) {
    return size < 16 ? 32 : size;
}

}  // namespace vantrel::icon
