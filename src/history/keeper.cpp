#include "history/keeper.h"

#include <future>
#include <memory>

namespace vantrel::history {

Keeper::Keeper(std::function<Result<std::filesystem::path>()> dir)
    : store(std::move(dir)), task([this](std::stop_token stop) { run(stop); }) {}

// The task's own destructor asks it to stop, which wakes its wait, and joins it.
Keeper::~Keeper() = default;

void Keeper::post(Job job) {
    {
        std::lock_guard lock(mu);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void Keeper::push(Change change) {
    {
        std::lock_guard lock(mu);
        incoming.push_back(std::move(change));
    }
    wake.notify_one();
}

void Keeper::Record(const Segment& s) {
    push(Change{false, {s}});
}

void Keeper::Remove(const std::vector<Segment>& segments) {
    if (!segments.empty()) push(Change{true, segments});
}

void Keeper::Read(Instant from, Instant to, std::function<void(Rows)> done) {
    post([from, to, done = std::move(done)](Store& st) { done(st.Read(from, to)); });
}

void Keeper::ReadAll(std::function<void(Rows)> done) {
    post([done = std::move(done)](Store& st) { done(st.ReadAll()); });
}

void Keeper::Clear(std::function<void(Error)> done) {
    post([done = std::move(done)](Store& st) { done(st.Clear()); });
}

void Keeper::Wait() {
    std::promise<void> finished;
    std::future<void> f = finished.get_future();
    post([&finished](Store&) { finished.set_value(); });
    f.wait();
}

bool Keeper::WaitFor(std::chrono::milliseconds bound) {
    // Shared: the task may set it after this call gave up and returned.
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> f = finished->get_future();
    post([finished](Store&) { finished->set_value(); });
    return f.wait_for(bound) == std::future_status::ready;
}

void Keeper::writePending(std::vector<Change>& pending) {
    if (pending.empty()) return;
    std::size_t done = 0;
    Error e;
    while (!e && done < pending.size()) {
        if (pending[done].remove) {
            e = store.Remove(pending[done].segments);
            if (!e) ++done;
            continue;
        }
        std::vector<Segment> records;
        std::size_t end = done;
        for (; end < pending.size() && !pending[end].remove; ++end)
            records.insert(records.end(), pending[end].segments.begin(), pending[end].segments.end());
        e = store.Record(records);
        if (!e) done = end;
    }
    writes.Report(e);
    // The rest is kept for the next try, which comes with the next segment that closes.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
}

void Keeper::run(std::stop_token stop) {
    std::vector<Change> pending;
    std::unique_lock lock(mu);
    for (;;) {
        wake.wait(lock, stop, [this] { return !incoming.empty() || !jobs.empty(); });
        const bool fresh = !incoming.empty();
        pending.insert(pending.end(), incoming.begin(), incoming.end());
        incoming.clear();
        std::deque<Job> todo;
        todo.swap(jobs);
        lock.unlock();
        if (fresh) writePending(pending);
        for (Job& job : todo)
            job(store);
        // Segments close a few dozen times a day: the connection is not kept between them.
        store.Release();
        lock.lock();
        // At a stop, what came meanwhile is written before the task ends.
        if (stop.stop_requested() && incoming.empty() && jobs.empty()) break;
    }
    lock.unlock();
    if (!pending.empty()) writePending(pending);
}

}  // namespace vantrel::history
