// The system's word that the program must end: what a session manager, systemd, a terminal
// or Windows sends at logout, shutdown or Ctrl+C. The program then quits as it does from its
// menu, its day kept up to that moment.
//
// Linux: SIGTERM, SIGINT and SIGHUP, caught by a handler that only writes the signal's number
// to a pipe of our own (a self-pipe); the caller watches the pipe's reading end in its own
// event loop and calls Readable when it can be read, so the request is handled there, never
// inside the handler. A signal the program was started with ignored stays ignored: whoever
// started it chose so (nohup, a shell's background job).
// Windows: WM_QUERYENDSESSION and WM_ENDSESSION, sent to every top-level window when the
// user's session ends, reach a hidden window of our own class; the message loop of the
// thread that made it dispatches them. Where the program has a console, its control events
// (Ctrl+C, Ctrl+Break, the console closing) arrive on a thread the system makes and are
// handed to that window too.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/error.h"

namespace vantrel::platform {

// The listening window's class on Windows; tests find the window by it.
inline constexpr wchar_t kQuitWindowClass[] = L"VantrelSessionEnd";

enum class QuitRequestKind {
    // Windows only: the session is about to end, but another program may still cancel
    // that. The day is kept now; the program goes on until it is told the session ends.
    SessionEnding,
    // End now. On Windows the process may be ended as soon as the handler returns, so the
    // handler keeps what must be kept before it returns.
    Quit,
};

struct QuitRequest {
    QuitRequestKind kind = QuitRequestKind::Quit;
    std::string why;  // for the log: "SIGTERM", "the end of the session", ...
};

// Listening lasts as long as this object; destroying it restores what was there before
// (the signals' earlier handlers). One listener at a time per process. Destroy it on the
// thread that made it.
class QuitRequests {
public:
    virtual ~QuitRequests() = default;
    // The descriptor to watch for reading (Linux); -1 where messages arrive by themselves.
    virtual int Descriptor() const = 0;
    // The descriptor became readable: tells each request read, in order. False when it
    // cannot listen any more (told in the log): stop watching the descriptor.
    virtual bool Readable() = 0;
};

// onRequest runs on the thread that calls Readable (Linux) or that made the listener
// (Windows), once per request; it must not destroy the listener. An error when the system
// offers no way to listen, or another listener is already there.
[[nodiscard]] Result<std::unique_ptr<QuitRequests>> ListenForQuitRequests(
    std::function<void(const QuitRequest&)> onRequest);

}  // namespace vantrel::platform
