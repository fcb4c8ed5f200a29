// The hidden window that hears lock and sleep on Windows, driven with the messages the
// system sends it (built and run only for Windows, under Wine here).
#ifdef _WIN32
#include "platform/win/power_notifications.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wtsapi32.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace vantrel::platform {
namespace {

using inactivity::PowerEvent;

class PowerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto result = ListenForPowerNotifications([this](PowerEvent e) {
            events.push_back(e);
            threads.push_back(GetCurrentThreadId());
        });
        ASSERT_TRUE(result.ok()) << result.error.Message();
        listener = std::move(result.value);
    }

    // The window as another program finds it: by class.
    static HWND window() { return FindWindowW(kPowerWindowClass, nullptr); }

    std::unique_ptr<PowerNotifications> listener;
    std::vector<PowerEvent> events;
    std::vector<DWORD> threads;
};

TEST_F(PowerWindowTest, SessionAndPowerMessagesArriveAsEventsWithOneResumePerWake) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM change;
        std::optional<PowerEvent> event;
    };
    const Case cases[] = {
        {"lock", WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, PowerEvent::Lock},
        {"unlock", WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, PowerEvent::Unlock},
        {"console connect", WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, std::nullopt},
        {"battery status", WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, std::nullopt},
        {"resume with no sleep before it", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, std::nullopt},
        {"sleep", WM_POWERBROADCAST, PBT_APMSUSPEND, PowerEvent::Suspend},
        {"automatic resume", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, PowerEvent::Resume},
        {"the same wake's user resume", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, std::nullopt},
        {"lock after the wake", WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, PowerEvent::Lock},
        {"second sleep", WM_POWERBROADCAST, PBT_APMSUSPEND, PowerEvent::Suspend},
        {"user resume first", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, PowerEvent::Resume},
        {"the same wake's automatic resume", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, std::nullopt},
    };
    const HWND w = window();
    ASSERT_NE(w, nullptr);
    // A child of the desktop: the power broadcasts reach top-level windows only, never a
    // message-only one.
    EXPECT_EQ(GetAncestor(w, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(listener->HearsLock());
    for (const Case& c : cases) {
        events.clear();
        const LRESULT answer = SendMessageW(w, c.message, c.change, 0);
        if (c.message == WM_POWERBROADCAST) {
            EXPECT_EQ(answer, TRUE) << c.what;
        }
        if (c.event) {
            EXPECT_EQ(events, std::vector<PowerEvent>{*c.event}) << c.what;
        } else {
            EXPECT_TRUE(events.empty()) << c.what;
        }
    }
}

// As the system does: posted from elsewhere, handled by the listening thread's loop.
TEST_F(PowerWindowTest, PostedMessagesAreHandledInOrderOnTheListeningThread) {
    const HWND w = window();
    ASSERT_NE(w, nullptr);
    std::thread system([w] {
        PostMessageW(w, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
        PostMessageW(w, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
        PostMessageW(w, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        PostMessageW(w, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    });
    system.join();
    const ULONGLONG deadline = GetTickCount64() + 5000;
    MSG msg;
    while (events.size() < 4 && GetTickCount64() < deadline) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    EXPECT_EQ(events, (std::vector<PowerEvent>{PowerEvent::Suspend, PowerEvent::Lock, PowerEvent::Resume,
                                               PowerEvent::Unlock}));
    for (DWORD thread : threads)
        EXPECT_EQ(thread, GetCurrentThreadId());
}

TEST_F(PowerWindowTest, DestroyingTheListenerRemovesItsWindowAndANewOneListensAgain) {
    listener.reset();
    EXPECT_EQ(window(), nullptr);

    auto again = ListenForPowerNotifications([this](PowerEvent e) { events.push_back(e); });
    ASSERT_TRUE(again.ok()) << again.error.Message();
    const HWND w = window();
    ASSERT_NE(w, nullptr);
    SendMessageW(w, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    EXPECT_EQ(events, std::vector<PowerEvent>{PowerEvent::Lock});
}

}  // namespace
}  // namespace vantrel::platform
#endif
