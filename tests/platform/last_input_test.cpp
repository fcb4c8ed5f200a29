// The system's idle time as the Windows program reads it (GetLastInputInfo), under Wine too.
#include <windows.h>

#include "platform/win/last_input.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vantrel::platform {
namespace {

using std::chrono::milliseconds;

TEST(LastInputTest, IdleTimeIsPlausible) {
    const Result<Duration> idle = ReadSystemIdleTime();
    ASSERT_TRUE(idle.ok()) << idle.error.Message();
    EXPECT_GE(idle.value, Duration::zero());
    // No input is older than the system.
    EXPECT_LE(idle.value, milliseconds(GetTickCount64()));
}

// Input made now: the idle time read right after is about zero, whatever it was before.
TEST(LastInputTest, InputStartsItOver) {
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 1;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    ASSERT_EQ(SendInput(1, &move, sizeof move), 1u) << GetLastError();
    const Result<Duration> idle = ReadSystemIdleTime();
    ASSERT_TRUE(idle.ok()) << idle.error.Message();
    EXPECT_LT(idle.value, 2s);
}

}  // namespace
}  // namespace vantrel::platform
