// The history's own task: one thread that owns the database and does, in order, what the
// program asks of it. Asking never waits on the disk, so the tracker may hand over a closed
// segment with its lock held and the main thread may ask for a week without stalling.
//
// A segment whose write fails stays queued and is written with the next segment that closes
// (the day file stays the source of truth for today meanwhile), and so does every change after
// it, removals included, so that the rows change in the order asked; the failure is logged once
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
    // Removes the rows of these segments (by mode and start), in order with the records:
    // a segment handed over before is removed, one handed over after is kept. Any thread.
    void Remove(const std::vector<Segment>& segments);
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
    // One change to the rows: a segment to record, or the segments whose rows go.
    struct Change {
        bool remove = false;
        std::vector<Segment> segments;
    };
    void run(std::stop_token stop);
    void post(Job job);
    void push(Change change);
    // Applies the changes in order, each run of records in one transaction; what fails
    // stays queued, with everything after it, for the next try.
    void writePending(std::vector<Change>& pending);

    std::mutex mu;
    std::condition_variable_any wake;
    std::vector<Change> incoming;  // guarded by mu
    std::deque<Job> jobs;          // guarded by mu
    Store store;
    log::FailureLatch writes{std::string(log::lines::kRecordingHistory)};  // the task's alone
    std::jthread task;                                                     // last: stops and joins first
};

}  // namespace vantrel::history
