// Asking the window manager for square corners and no border (Windows only, run under
// Wine here): the request reaches dwmapi from the system directory and a refusal is told,
// never a crash.
#ifdef _WIN32
#include "platform/window_chrome.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

namespace vantrel::platform {
namespace {

TEST(ClearPanelChrome, AsksTheWindowManagerForARealWindowAndRefusesNone) {
    EXPECT_EQ(ClearPanelChrome(0).Message(), "window chrome: no window");

    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"strip", WS_POPUP, 0, 0, 10,
                                280, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Systems that know neither attribute refuse them: then both answers are named.
    const Error e = ClearPanelChrome(reinterpret_cast<std::uintptr_t>(hwnd));
    if (e) {
        EXPECT_EQ(e.Message().rfind("window chrome: corner preference 0x", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find(", border colour 0x"), std::string::npos) << e.Message();
    }
    // A second call finds dwmapi already looked up.
    const Error again = ClearPanelChrome(reinterpret_cast<std::uintptr_t>(hwnd));
    EXPECT_EQ(again.Message(), e.Message());
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace vantrel::platform
#endif
