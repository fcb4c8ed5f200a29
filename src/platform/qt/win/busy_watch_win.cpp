// Windows tells nothing when the user starts or stops being busy: the watch reads the shell
// and Focus Assist afresh on every Current, and its caller asks again every few seconds
// while a reminder is held. Following only keeps the callback, which nothing here calls.
#include <utility>

#include "platform/qt/busy_watch.h"
#include "platform/win/busy_state.h"

namespace vantrel::platform {
namespace {

class WindowsBusyWatch final : public BusyWatch {
public:
    WindowsBusyWatch() : reader(NewSystemBusyStateReader()) {}

    void Follow(std::function<void()> onChange) override { this->onChange = std::move(onChange); }
    void Unfollow() override { onChange = nullptr; }
    reminder::BusyReason Current() override { return ReadBusyReason(*reader); }

private:
    std::unique_ptr<BusyStateReader> reader;
    std::function<void()> onChange;
};

}  // namespace

std::unique_ptr<BusyWatch> MakeBusyWatch() {
    return std::make_unique<WindowsBusyWatch>();
}

}  // namespace vantrel::platform
