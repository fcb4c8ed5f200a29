// Whether Windows says the user is busy: every answer of the shell and of Focus Assist, and
// their failures, through a reader that plays them; and the system's own reader under Wine.
#include "platform/win/busy_state.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::platform {
namespace {

using reminder::BusyReason;
using Shell = ShellNotificationState;
using Focus = FocusAssistProfile;

class PlayedReader final : public BusyStateReader {
public:
    PlayedReader(Result<Shell> shell, Result<Focus> focus, bool ownInFront)
        : shell(std::move(shell)), focus(std::move(focus)), ownInFront(ownInFront) {}

    Result<Shell> NotificationState() const override { return shell; }
    Result<Focus> FocusAssist() const override { return focus; }
    bool OwnWindowInFront() const override { return ownInFront; }

private:
    Result<Shell> shell;
    Result<Focus> focus;
    bool ownInFront;
};

Result<Shell> shell(int value) {
    return {static_cast<Shell>(value), {}};
}
Result<Focus> focus(std::uint32_t value) {
    return {static_cast<Focus>(value), {}};
}
Result<Shell> shellFails() {
    return {{}, Error("SHQueryUserNotificationState failed (0x80004005)")};
}
Result<Focus> focusFails() {
    return {{}, Error("ntdll has no NtQueryWnfStateData")};
}

TEST(BusyStateTest, EachAnswerOfTheShellAndOfFocusAssist) {
    struct Case {
        const char* what;
        Result<Shell> shell;
        Result<Focus> focus;
        BusyReason expected;
        bool ownInFront = false;
    };
    const Case cases[] = {
        // The shell alone, Focus Assist off.
        {"QUNS_NOT_PRESENT", shell(1), focus(0), BusyReason::None},
        {"QUNS_BUSY", shell(2), focus(0), BusyReason::FullScreen},
        {"QUNS_RUNNING_D3D_FULL_SCREEN", shell(3), focus(0), BusyReason::FullScreen},
        {"QUNS_PRESENTATION_MODE", shell(4), focus(0), BusyReason::Presentation},
        {"QUNS_ACCEPTS_NOTIFICATIONS", shell(5), focus(0), BusyReason::None},
        {"QUNS_QUIET_TIME", shell(6), focus(0), BusyReason::DoNotDisturb},
        {"QUNS_APP", shell(7), focus(0), BusyReason::None},
        {"a state of a later Windows", shell(8), focus(0), BusyReason::None},
        {"a state that is no state", shell(0), focus(0), BusyReason::None},
        {"the shell failing", shellFails(), focus(0), BusyReason::None},
        // Focus Assist while the shell accepts notifications.
        {"Focus Assist priority only", shell(5), focus(1), BusyReason::DoNotDisturb},
        {"Focus Assist alarms only", shell(5), focus(2), BusyReason::DoNotDisturb},
        {"a Focus Assist profile of a later Windows", shell(5), focus(3), BusyReason::None},
        {"Focus Assist unreadable", shell(5), focusFails(), BusyReason::None},
        // Both at once: the busiest wins, and one failure does not hide the other's answer.
        {"full screen during Focus Assist", shell(2), focus(2), BusyReason::FullScreen},
        {"presentation during Focus Assist", shell(4), focus(1), BusyReason::Presentation},
        {"quiet time, Focus Assist unreadable", shell(6), focusFails(), BusyReason::DoNotDisturb},
        {"the shell failing during Focus Assist", shellFails(), focus(1), BusyReason::DoNotDisturb},
        {"both failing", shellFails(), focusFails(), BusyReason::None},
        // This program's own full-screen prompt in front.
        {"QUNS_BUSY for our own window", shell(2), focus(0), BusyReason::None, true},
        {"QUNS_BUSY for our own window, during Focus Assist", shell(2), focus(1), BusyReason::DoNotDisturb,
         true},
        {"presentation while our window is in front", shell(4), focus(0), BusyReason::Presentation, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadBusyReason(PlayedReader(c.shell, c.focus, c.ownInFront)), c.expected);
    }
}

// Wine has the shell's call and (depending on its version) not the WNF one: whatever it
// lacks is an answer of "not busy", never a crash or a failure of the whole read.
TEST(BusyStateTest, TheSystemsReaderAnswers) {
    const std::unique_ptr<BusyStateReader> reader = NewSystemBusyStateReader();
    const Result<Shell> state = reader->NotificationState();
    EXPECT_TRUE(state.ok()) << state.error.Message();
    const Result<Focus> profile = reader->FocusAssist();
    if (!profile.ok()) {
        EXPECT_NE(profile.error.Message(), "");
    }
    EXPECT_EQ(ReadBusyReason(*reader), BusyReason::None) << "an idle desktop under Wine";
}

}  // namespace
}  // namespace vantrel::platform
