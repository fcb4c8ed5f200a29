// A desktop whose Qt platform is not X11 (Wayland; here the offscreen platform) has no
// global shortcuts: registering says so by name, and nothing else breaks.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/qt/global_shortcuts.h"

namespace vantrel::platform {
namespace {

TEST(ShortcutServiceOffX11, RegisterSaysUnavailableNamingTheShortcut) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const std::unique_ptr<hotkey::ShortcutService> service = NewShortcutService();
    ASSERT_NE(service, nullptr);
    bool pressed = false;
    const Error error = service->Register("CmdOrCtrl+Shift+B", [&] { pressed = true; });
    EXPECT_EQ(
        error.Message(),
        R"(shortcut "CmdOrCtrl+Shift+B": global shortcuts are unavailable on this desktop (Qt platform "offscreen"))");
    service->UnregisterAll();
    EXPECT_FALSE(pressed);
}

}  // namespace
}  // namespace vantrel::platform
#endif
