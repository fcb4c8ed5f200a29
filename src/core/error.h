// Error values: operations that can fail return one instead of throwing, so that
// callers decide, case by case, whether a failure matters.
#pragma once

#include <string>
#include <utility>

namespace vantrel {

class Error {
public:
    Error() = default;
    explicit Error(std::string message) : message_(std::move(message)) {}

    explicit operator bool() const { return !message_.empty(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A value together with the error that may have replaced it.
template <typename T>
struct Result {
    T value{};
    Error error;

    bool ok() const { return !error; }
};

}  // namespace vantrel
