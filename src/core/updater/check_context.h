// The context an update check or download runs under: it ends when the user cancels, when
// the check is replaced, or when its deadline passes, and everything waiting on it stops
// (the serialising lock, a network request). Whoever owns the deadline calls Expire: the
// context keeps no clock of its own, so a test ends it by hand.
#pragma once

#include <atomic>
#include <memory>
#include <stop_token>

#include "core/error.h"

namespace vantrel::updater {

class CheckContext {
public:
    // Ends the context as cancelled; later calls, and Expire, change nothing.
    void Cancel();
    // Ends the context as out of time, unless it has ended already.
    void Expire();

    bool Done() const { return source.stop_requested(); }
    std::stop_token Token() const { return source.get_token(); }
    // Empty while the context lives; then "context canceled" (ErrorCode::Cancelled) or
    // "context deadline exceeded" (ErrorCode::DeadlineExceeded).
    Error Err() const;

private:
    void end(int why);

    std::stop_source source;
    std::atomic<int> reason{0};  // 0 live, 1 cancelled, 2 deadline
};

using ContextPtr = std::shared_ptr<CheckContext>;

// True for the error of a context that was cancelled (not one that ran out of time).
bool IsCancellation(const Error& err);

}  // namespace vantrel::updater
