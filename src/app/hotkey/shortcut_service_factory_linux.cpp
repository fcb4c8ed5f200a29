#include <QGuiApplication>

#include "app/hotkey/shortcut_service_factory.h"
#include "app/hotkey/unavailable_shortcuts.h"
#include "app/hotkey/x11_shortcuts.h"

namespace vantrel::app {

std::unique_ptr<triggers::ShortcutService> NewShortcutService() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            if (x11->connection() != nullptr) return std::make_unique<X11Shortcuts>(x11->connection());
        }
    }
    return std::make_unique<UnavailableShortcuts>("on this desktop (Qt platform \"" +
                                                  QGuiApplication::platformName().toStdString() + "\")");
}

}  // namespace vantrel::app
