#include <gtest/gtest.h>

#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/icon_metrics.h"

namespace vantrel::platform {
namespace {

#ifdef _WIN32

// Wine's ntdll exports wine_get_version; Windows' does not.
bool underWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(TrayIconPixelSize, IsTheSystemsSmallIconWidthMadeEvenWithin16To48) {
    const int metric = GetSystemMetrics(SM_CXSMICON);
    const int size = trayIconPixelSize();
    if (underWine()) {
        // Wine reports a 16-pixel small icon, as Windows does at 100 % scaling.
        EXPECT_EQ(metric, 16);
        EXPECT_EQ(size, 16);
    } else {
        // Real Windows follows the display scaling: 16, 20, 24, 32, ...
        EXPECT_GE(size, 16);
        EXPECT_LE(size, 48);
        EXPECT_EQ(size % 2, 0);
        if (metric >= 16 && metric <= 48 && metric % 2 == 0) {
            EXPECT_EQ(size, metric);
        }
    }
    // The tray host's size is an X11 notion; on Windows the metric decides.
    EXPECT_EQ(trayIconPixelSize(40), size);
}

#else

TEST(TrayIconPixelSize, UsesTheTrayHostsSizeElse22ThroughTheSameClamp) {
    struct Case {
        std::optional<int> reported;
        int size;
    };
    const Case cases[] = {
        {std::nullopt, 22}, {24, 24}, {17, 18}, {64, 48}, {0, 16}, {12, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trayIconPixelSize(c.reported), c.size) << (c.reported ? *c.reported : -1);
    }
}

#endif

}  // namespace
}  // namespace vantrel::platform
