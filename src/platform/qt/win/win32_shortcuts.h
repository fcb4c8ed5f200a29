// Global shortcuts on Windows: RegisterHotKey for the main thread, whose WM_HOTKEY thread
// messages a native event filter takes from Qt's event dispatcher.
#pragma once

#include <QAbstractNativeEventFilter>

#include "core/hotkey/shortcut_service.h"
#include "platform/qt/press_poster.h"
#include "platform/win/global_hotkeys.h"

namespace vantrel::platform {

class Win32Shortcuts final : public hotkey::ShortcutService, public QAbstractNativeEventFilter {
public:
    // Installs the filter on the application.
    Win32Shortcuts();
    ~Win32Shortcuts() override;

    Error Register(const std::string& accelerator, std::function<void()> onPress) override;
    void UnregisterAll() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    platform::GlobalHotkeys hotkeys;
    PressPoster poster;
};

}  // namespace vantrel::platform
