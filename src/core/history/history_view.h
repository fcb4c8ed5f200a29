// What the Time table reads of the kept history, and what it may do to it. Every answer
// comes later, on the main thread: reading and clearing go through the history's own
// task, so the window never waits on the disk.
#pragma once

#include <functional>
#include <vector>

#include "core/error.h"
#include "core/history/segment.h"

namespace vantrel::history {

class HistoryView {
public:
    using Rows = Result<std::vector<history::Segment>>;

    virtual ~HistoryView() = default;
    // The stored segments that overlap [from, to), oldest first.
    virtual void ReadHistory(Instant from, Instant to, std::function<void(Rows)> done) = 0;
    // Every stored segment, oldest first (for the export).
    virtual void ReadAllHistory(std::function<void(Rows)> done) = 0;
    // Deletes the whole history; today's day file stays.
    virtual void ClearHistory(std::function<void(Error)> done) = 0;
};

}  // namespace vantrel::history
