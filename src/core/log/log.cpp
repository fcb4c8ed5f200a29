#include "core/log/log.h"

#include <cstdio>
#include <mutex>

namespace vantrel::log {
namespace {

struct Route {
    std::mutex mutex;
    Sink sink;
};

Route& route() {
    static Route r;
    return r;
}

}  // namespace

void WriteToStderr(std::string_view line) {
    std::fprintf(stderr, "vantrel: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

void Write(std::string_view line) {
    Route& r = route();
    std::lock_guard lock(r.mutex);
    if (r.sink)
        r.sink(line);
    else
        WriteToStderr(line);
}

void SetSink(Sink sink) {
    Route& r = route();
    std::lock_guard lock(r.mutex);
    r.sink = std::move(sink);
}

void FailureLatch::Report(const Error& outcome) {
    if (outcome) {
        if (failures++ == 0)
            Write(what + " failed: " + outcome.Message() + " (repeats are not logged until it succeeds)");
        return;
    }
    if (failures == 0) return;
    Write(what + " succeeded again after " + std::to_string(failures) +
          (failures == 1 ? " failed attempt" : " failed attempts"));
    failures = 0;
}

}  // namespace vantrel::log
