// Hearing the wall clock being set: on Linux by setting it (to the time it already shows,
// which needs the right to set it), on Windows by the message the system broadcasts (under
// Wine here).
#include "platform/clock_changes.h"

#include <gtest/gtest.h>

#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>

#include <cerrno>
#include <ctime>
#endif

namespace vantrel::platform {
namespace {

class ClockChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto result = ListenForClockChanges([this] { ++sets; });
        ASSERT_TRUE(result.ok()) << result.error.Message();
        listener = std::move(result.value);
    }

    std::unique_ptr<ClockChanges> listener;
    int sets = 0;
};

#ifdef _WIN32

TEST_F(ClockChangesTest, EachTimeChangeMessageIsToldOnTheThreadThatListens) {
    const HWND window = FindWindowW(kClockWindowClass, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(listener->Descriptor(), -1);
    SendMessageW(window, WM_TIMECHANGE, 0, 0);
    SendMessageW(window, WM_TIMECHANGE, 0, 0);
    SendMessageW(window, WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(sets, 2);
    listener.reset();
    EXPECT_EQ(FindWindowW(kClockWindowClass, nullptr), nullptr);
}

#else

bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

TEST_F(ClockChangesTest, EverySettingOfTheClockIsToldOnceAndListeningGoesOn) {
    const int fd = listener->Descriptor();
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(readable(fd));
    EXPECT_TRUE(listener->Readable());  // nothing to read: nothing told
    EXPECT_EQ(sets, 0);

    for (int round = 1; round <= 2; ++round) {
        timespec now{};
        ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
        if (clock_settime(CLOCK_REALTIME, &now) != 0) {
            ASSERT_EQ(errno, EPERM);
            GTEST_SKIP() << "setting the clock needs CAP_SYS_TIME";
        }
        ASSERT_TRUE(readable(fd));
        EXPECT_TRUE(listener->Readable());
        EXPECT_EQ(sets, round);
        EXPECT_FALSE(readable(fd)) << "armed again after the change";
    }
}

#endif

}  // namespace
}  // namespace vantrel::platform
