// The history as the windows see it: the history's task, with every answer handed to the
// main thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "core/session/views/history_view.h"
#include "history/keeper.h"

namespace vantrel::app {

class KeptHistory final : public session::HistoryView {
public:
    explicit KeptHistory(std::function<Result<std::filesystem::path>()> dir) : keeper(std::move(dir)) {}

    // Any thread; never waits on the disk.
    void Record(const history::Segment& s) { keeper.Record(s); }
    // Waits, at most `bound`, until what was handed over before is written; false when the
    // bound passed first.
    bool WaitFor(std::chrono::milliseconds bound) { return keeper.WaitFor(bound); }

    void ReadHistory(Instant from, Instant to, std::function<void(Rows)> done) override;
    void ReadAllHistory(std::function<void(Rows)> done) override;
    void ClearHistory(std::function<void(Error)> done) override;

private:
    history::Keeper keeper;
};

}  // namespace vantrel::app
