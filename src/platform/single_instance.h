// One running copy per user session. The first copy takes a lock that the system frees
// when the copy ends; a later copy finds it taken, asks the first to show its settings
// panel and exits with code 0.
//
// Windows: a named mutex and an auto-reset event in the session's "Local\" namespace.
// Linux: flock on a lock file and a listening Unix socket beside it, in a directory that
// only this user can change: $XDG_RUNTIME_DIR/vantrel, or the config directory
// ($HOME/.config/vantrel) when the runtime directory is unset or unusable.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/error.h"

namespace vantrel::platform {

// Names the lock and the show signal; the same in every build, so every copy meets every
// other. Tests pass an identifier of their own so they never meet a running copy.
inline constexpr std::string_view kAppId = "net.vantrel.Vantrel";

// The error TryRunLock returns when another copy holds the lock.
inline Error ErrAlreadyRunning() {
    return Error("already running", ErrorCode::AlreadyRunning);
}

// True for the error of TryRunLock that means "another copy runs", as opposed to a lock
// that could not be taken at all. Told by the code alone, whatever the message says.
inline bool IsAlreadyRunning(const Error& error) {
    return error.Code() == ErrorCode::AlreadyRunning;
}

// Takes the lock and opens the show signal. On success the value is the release function,
// which the program calls after its main loop has ended; calling it again does nothing.
// Dropping it without a call keeps the lock until the process ends, when the system frees
// it. ErrAlreadyRunning when another copy holds the lock; any other error when the lock
// could not be taken (start-up ends with it).
[[nodiscard]] Result<std::function<void()>> TryRunLock(std::string_view appId = kAppId);

// Asks the running copy to show its panel. True when the request was handed over; false
// when no copy runs or it cannot be reached (the caller then shows NotifyAlreadyRunning).
bool SignalShowPanel(std::string_view appId = kAppId);

// Blocks the calling thread, calling back once for each show request, until stop is
// requested (noticed at once on Linux, within 500 ms on Windows). Requests that arrive while the previous one
// is being handled merge into one call. Made for a std::jthread; the callback runs on this thread, so the
// caller crosses to its main thread itself. Needs the lock from TryRunLock of this process. Returns no error
// when stopped; an error when it could not start or the wait failed, after which requests are no longer seen.
// Without a callback it returns at once.
Error WatchShowPanel(std::stop_token stop, const std::function<void()>& callback);

// Tells the user, in a native message box, that the program already runs (UTF-8 texts).
// True when the box was shown. Windows: an information box brought to the foreground and
// kept topmost. Linux has no native message box: false, and the application shows its
// own toolkit box instead. Also false when a text is not valid UTF-8.
bool NotifyAlreadyRunning(std::string_view caption, std::string_view text);

}  // namespace vantrel::platform
