// The history as the windows see it (HistoryView): the history's task, with every answer
// handed to the main thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/history/history_view.h"
#include "history/keeper.h"

namespace vantrel::history {

class KeptHistory final : public HistoryView {
public:
    // Hands a step to the main loop, which runs it later (the toolkit's "post a step").
    using PostToMain = std::function<void(std::function<void()>)>;

    KeptHistory(std::function<Result<std::filesystem::path>()> dir, PostToMain toMain)
        : keeper(std::move(dir)), toMain(std::move(toMain)) {}

    // Any thread; never waits on the disk.
    void Record(const Segment& s) { keeper.Record(s); }
    void Remove(const std::vector<Segment>& segments) { keeper.Remove(segments); }
    // Waits, at most `bound`, until what was handed over before is written; false when the
    // bound passed first.
    bool WaitFor(std::chrono::milliseconds bound) { return keeper.WaitFor(bound); }

    void ReadHistory(Instant from, Instant to, std::function<void(Rows)> done) override;
    void ReadAllHistory(std::function<void(Rows)> done) override;
    void ClearHistory(std::function<void(Error)> done) override;

private:
    std::function<void(Rows)> onMain(std::function<void(Rows)> done) const;

    Keeper keeper;
    PostToMain toMain;
};

}  // namespace vantrel::history
