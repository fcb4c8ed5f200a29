// The history's own task: one thread that owns the database and does, in order, what the
// program asks of it. Asking never waits on the disk, so the tracker may hand over a closed
// segment with its lock held and the main thread may ask for a week without stalling.
//
// A segment whose write fails stays queued and is written with the next segment that closes
// (the day file stays the source of truth for today meanwhile); the failure is logged once
// until a write works again. The task sleeps while there is nothing to do.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/log/lines.h"
#include "core/log/log.h"
#include "history/store.h"

namespace vantrel::history {

class Keeper {
public:
    using Rows = Result<std::vector<Segment>>;

    explicit Keeper(std::function<Result<std::filesystem::path>()> dir);
    // Writes what is still queued, then stops.
    ~Keeper();
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

    // Any thread.
    void Record(const Segment& s);
    // `done` runs on the task's thread, after every segment handed over before this call
    // was written (or failed to be).
    void Read(Instant from, Instant to, std::function<void(Rows)> done);
    void ReadAll(std::function<void(Rows)> done);
    void Clear(std::function<void(Error)> done);
    // Waits until everything asked before this call is done.
    void Wait();
    // The same, for at most `bound`: false when the bound passed first (the work goes on).
    bool WaitFor(std::chrono::milliseconds bound);

private:
    using Job = std::function<void(Store&)>;
    void run(std::stop_token stop);
    void post(Job job);
    void writePending(std::vector<Segment>& pending);

    std::mutex mu;
    std::condition_variable_any wake;
    std::vector<Segment> incoming;  // guarded by mu
    std::deque<Job> jobs;           // guarded by mu
    Store store;
    log::FailureLatch writes{std::string(log::lines::kRecordingHistory)};  // the task's alone
    std::jthread task;                                                     // last: stops and joins first
};

}  // namespace vantrel::history
