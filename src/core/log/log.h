// The program's diagnostics: one English line per event, passed to a sink. The default
// sink writes "vantrel: <line>" to the standard error stream; the application may set one
// that also keeps the lines in a file (a Windows GUI program has no standard error).
//
// For failures the program goes on after by design (a save that cannot reach the disk
// while the in-memory state stays authoritative): they are never dropped, only told once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/error.h"

namespace vantrel::log {

using Sink = std::function<void(std::string_view line)>;

// Sends one line (no "vantrel: " prefix, no line break) to the sink. Safe from any thread:
// lines are handed over one at a time, so the sink needs no lock of its own. The sink must
// not call Write.
void Write(std::string_view line);

// Replaces the sink; an empty one restores the default.
void SetSink(Sink sink);

// The default sink: "vantrel: <line>" and a line break on the standard error stream.
void WriteToStderr(std::string_view line);

// The outcome of an operation that repeats (a save after every change, every 30 s), told
// without flooding: its first failure, then nothing until it works again, which is told
// with the number of attempts that failed. Not thread-safe: guard it as the operation is.
class FailureLatch {
public:
    // what names the operation in the lines: "save state.toml".
    explicit FailureLatch(std::string what) : what(std::move(what)) {}

    void Report(const Error& outcome);
    bool Failing() const { return failures > 0; }

private:
    std::string what;
    long long failures = 0;
};

}  // namespace vantrel::log
