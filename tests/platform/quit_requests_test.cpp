// The system's request to end: on Linux the signals, raised in this process and read from
// the listener's pipe; on Windows the session's end, sent to the listening window as the
// system sends it (under Wine here).
#include "platform/quit_requests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#include <signal.h>
#endif

namespace vantrel::platform {
namespace {

class QuitRequestsTest : public ::testing::Test {
protected:
    void listen() {
        auto result = ListenForQuitRequests([this](const QuitRequest& r) {
            kinds.push_back(r.kind);
            whys.push_back(r.why);
        });
        ASSERT_TRUE(result.ok()) << result.error.Message();
        listener = std::move(result.value);
    }

    std::unique_ptr<QuitRequests> listener;
    std::vector<QuitRequestKind> kinds;
    std::vector<std::string> whys;
};

#ifdef _WIN32

TEST_F(QuitRequestsTest, TheSessionsEndIsToldAtTheQueryAndAtTheEndButNotWhenCancelled) {
    listen();
    const HWND w = FindWindowW(kQuitWindowClass, nullptr);
    ASSERT_NE(w, nullptr);
    // A child of the desktop: the session's end is sent to top-level windows only.
    EXPECT_EQ(GetAncestor(w, GA_PARENT), GetDesktopWindow());

    EXPECT_EQ(SendMessageW(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE) << "never in the way";
    EXPECT_EQ(kinds, std::vector<QuitRequestKind>{QuitRequestKind::SessionEnding});
    SendMessageW(w, WM_ENDSESSION, FALSE, 0);  // another program cancelled it
    EXPECT_EQ(kinds.size(), 1u);
    SendMessageW(w, WM_QUERYENDSESSION, 0, 0);
    SendMessageW(w, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(kinds, (std::vector<QuitRequestKind>{QuitRequestKind::SessionEnding,
                                                   QuitRequestKind::SessionEnding, QuitRequestKind::Quit}));
    EXPECT_EQ(whys.back(), "the end of the session");

    listener.reset();
    EXPECT_EQ(FindWindowW(kQuitWindowClass, nullptr), nullptr);
}

// Where the program has a console (this test program does), Ctrl+C there is a quit too,
// told on the listening thread rather than the one the system makes for the event.
TEST_F(QuitRequestsTest, CtrlCInTheConsoleIsAQuitOnTheListeningThread) {
    listen();
    // Run with its output in a file (as under Wine here) it may have no console that takes
    // events: it is given a new one.
    bool ownConsole = false;
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
        FreeConsole();
        ownConsole = AllocConsole() != FALSE;
        if (!ownConsole || !GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0))
            GTEST_SKIP() << "no console to send Ctrl+C in: error " << GetLastError();
    }
    const ULONGLONG deadline = GetTickCount64() + 5000;
    MSG msg;
    while (whys.empty() && GetTickCount64() < deadline) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    EXPECT_EQ(whys, std::vector<std::string>{"Ctrl+C in the console"});
    EXPECT_EQ(kinds, std::vector<QuitRequestKind>{QuitRequestKind::Quit});
    if (ownConsole) FreeConsole();
}

#else

bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

// A handler of the test's own, standing for whatever was there before the listener.
int earlierHandlerCalls = 0;
extern "C" void earlierHandler(int) {
    ++earlierHandlerCalls;
}

// Puts a signal's disposition back as it was when the scope ends.
class KeptDisposition {
public:
    explicit KeptDisposition(int signo) : signo(signo) { sigaction(signo, nullptr, &before); }
    ~KeptDisposition() { sigaction(signo, &before, nullptr); }
    KeptDisposition(const KeptDisposition&) = delete;
    KeptDisposition& operator=(const KeptDisposition&) = delete;

private:
    int signo;
    struct sigaction before {};
};

void setHandler(int signo, void (*handler)(int)) {
    struct sigaction a {};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    sigaction(signo, &a, nullptr);
}

// Whatever the test program was started with (a shell's background job ignores SIGINT),
// the signals start at their defaults here and are put back afterwards.
class QuitSignalsTest : public QuitRequestsTest {
protected:
    QuitSignalsTest() {
        for (int signo : {SIGTERM, SIGINT, SIGHUP})
            setHandler(signo, SIG_DFL);
    }
    ~QuitSignalsTest() override { listener.reset(); }

    KeptDisposition term{SIGTERM}, interrupt{SIGINT}, hangUp{SIGHUP};
};

TEST_F(QuitSignalsTest, EachSignalIsReadAsAQuitInTheOrderItCame) {
    listen();
    const int fd = listener->Descriptor();
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(readable(fd));

    // Each would end this test program were it not caught.
    raise(SIGHUP);
    raise(SIGTERM);
    raise(SIGINT);
    raise(SIGTERM);
    ASSERT_TRUE(readable(fd));
    EXPECT_TRUE(listener->Readable());
    EXPECT_EQ(whys, (std::vector<std::string>{"SIGHUP", "SIGTERM", "SIGINT", "SIGTERM"}));
    EXPECT_EQ(kinds, std::vector<QuitRequestKind>(4, QuitRequestKind::Quit));
    EXPECT_FALSE(readable(fd)) << "all read";
    EXPECT_TRUE(listener->Readable()) << "nothing more to read is no failure";
    EXPECT_EQ(whys.size(), 4u);
}

TEST_F(QuitSignalsTest, ASignalIgnoredAtStartStaysIgnoredAndTheEarlierHandlersComeBack) {
    setHandler(SIGHUP, SIG_IGN);  // as nohup starts a program
    setHandler(SIGTERM, earlierHandler);
    earlierHandlerCalls = 0;
    listen();

    raise(SIGHUP);
    EXPECT_FALSE(readable(listener->Descriptor()));
    raise(SIGTERM);
    EXPECT_EQ(earlierHandlerCalls, 0);
    EXPECT_TRUE(listener->Readable());
    EXPECT_EQ(whys, std::vector<std::string>{"SIGTERM"});

    listener.reset();
    raise(SIGTERM);
    EXPECT_EQ(earlierHandlerCalls, 1);
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

TEST_F(QuitSignalsTest, OneListenerAtATime) {
    listen();
    auto second = ListenForQuitRequests([](const QuitRequest&) {});
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.value, nullptr);

    listener.reset();
    listen();
    raise(SIGINT);
    EXPECT_TRUE(listener->Readable());
    EXPECT_EQ(whys, std::vector<std::string>{"SIGINT"});
}

#endif

}  // namespace
}  // namespace vantrel::platform
