#include <QGuiApplication>

#include "platform/qt/global_shortcuts.h"
#include "platform/qt/linux/unavailable_shortcuts.h"
#include "platform/qt/linux/x11_shortcuts.h"

namespace vantrel::platform {

std::unique_ptr<hotkey::ShortcutService> NewShortcutService() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            if (x11->connection() != nullptr) return std::make_unique<X11Shortcuts>(x11->connection());
        }
    }
    return std::make_unique<UnavailableShortcuts>("on this desktop (Qt platform \"" +
                                                  QGuiApplication::platformName().toStdString() + "\")");
}

}  // namespace vantrel::platform
