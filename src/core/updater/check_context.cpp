#include "core/updater/check_context.h"

namespace vantrel::updater {

void CheckContext::end(int why) {
    int expected = 0;
    // The first ending wins: a cancel after the deadline still reads as the deadline.
    if (reason.compare_exchange_strong(expected, why)) source.request_stop();
}

void CheckContext::Cancel() {
    end(1);
}

void CheckContext::Expire() {
    end(2);
}

Error CheckContext::Err() const {
    switch (reason.load()) {
        case 1:
            return Error("context canceled", ErrorCode::Cancelled);
        case 2:
            return Error("context deadline exceeded", ErrorCode::DeadlineExceeded);
        default:
            return {};
    }
}

bool IsCancellation(const Error& err) {
    return err.Code() == ErrorCode::Cancelled;
}

}  // namespace vantrel::updater
