// Error values: operations that can fail return one instead of throwing, so that
// callers decide, case by case, whether a failure matters. Both types are [[nodiscard]]:
// a caller that means to go on after a failure says so by reporting it (see core/log).
#pragma once

#include <string>
#include <utility>

namespace vantrel {

// What kind of failure an error is, for the callers that act on the kind rather than
// only passing the message on.
enum class ErrorCode {
    Ok,                // no error
    Generic,           // failed; the message says how
    AlreadyRunning,    // the single-instance lock is held by another copy
    NotFound,          // the file does not exist
    Cancelled,         // the operation's context was cancelled before it finished
    DeadlineExceeded,  // the operation's context ran out of time
    StaleFeed,         // an update feed offers an older release than one offered before
};

class [[nodiscard]] Error {
public:
    Error() = default;
    explicit Error(std::string message, ErrorCode code = ErrorCode::Generic)
        : message(std::move(message)), code(code) {}

    explicit operator bool() const { return code != ErrorCode::Ok; }
    const std::string& Message() const { return message; }
    ErrorCode Code() const { return code; }

private:
    std::string message;
    ErrorCode code = ErrorCode::Ok;
};

// A value together with the error that may have replaced it.
template <typename T>
struct [[nodiscard]] Result {
    T value{};
    Error error;

    bool ok() const { return !error; }
};

}  // namespace vantrel
