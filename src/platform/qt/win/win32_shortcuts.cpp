#include "platform/qt/win/win32_shortcuts.h"

#include <QCoreApplication>
#include <utility>

namespace vantrel::platform {

Win32Shortcuts::Win32Shortcuts() {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Win32Shortcuts::~Win32Shortcuts() {
    UnregisterAll();
}

Error Win32Shortcuts::Register(const std::string& accelerator, std::function<void()> onPress) {
    return hotkeys.Register(accelerator, [this, onPress = std::move(onPress)] { poster.Post(onPress); });
}

void Win32Shortcuts::UnregisterAll() {
    hotkeys.UnregisterAll();
    poster.Forget();
}

// Thread messages reach Qt's event dispatcher only, which names them "windows_dispatcher_MSG"
// in some Qt versions and "windows_generic_MSG" in others; each passes one filter call.
bool Win32Shortcuts::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (eventType != "windows_dispatcher_MSG" && eventType != "windows_generic_MSG") return false;
    return hotkeys.HandleMessage(message);
}

}  // namespace vantrel::platform
