#include "platform/qt/polled_idle_watch.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "core/inactivity/idle_poll.h"

namespace vantrel::platform {
namespace {

// Whole milliseconds, rounded up: a read a little early only costs a second wake-up.
int timerMs(Duration in) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(NonNegative(in)).count();
    return static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max()));
}

class PolledIdleWatch final : public IdleWatch {
public:
    PolledIdleWatch(std::function<Result<Duration>()> readIdle, IdleEvents events)
        : poller({std::move(readIdle), [this](Duration in) { timer.start(timerMs(in)); },
                  [this] { timer.stop(); }},
                 {std::move(events.Idle), std::move(events.Active)}) {
        timer.setSingleShot(true);
        // A coarse timer may fire up to 5 % early, which would read before the threshold
        // could be reached and wake again for the rest.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { poller.Wake(); });
    }

    void Watch(Duration after) override { poller.Watch(after); }

private:
    QTimer timer;
    inactivity::IdlePoller poller;
};

}  // namespace

std::unique_ptr<IdleWatch> NewPolledIdleWatch(std::function<Result<Duration>()> readIdle, IdleEvents events) {
    return std::make_unique<PolledIdleWatch>(std::move(readIdle), std::move(events));
}

}  // namespace vantrel::platform
