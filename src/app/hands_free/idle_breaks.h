// Natural breaks: time without keyboard or mouse input during Focus becomes a Break from the
// last input, and the next input brings Focus back (the tracker keeps the rules). The
// session's idle watch tells both moments; nothing here wakes the program in between.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/session/session.h"
#include "core/time/clock.h"

namespace vantrel::platform {
class IdleWatch;
}

namespace vantrel::hands_free {

// An idle Break longer than this is told on return, with the offer to count it as Focus.
inline constexpr Duration kIdleNoticeAfter = std::chrono::minutes(10);

struct IdleBreaksOptions {
    session::Session* Session = nullptr;  // not owned; outlives this
    const vantrel::Clock* Clock = nullptr;
    std::function<bool()> Quitting;  // may be empty
    // May be empty; an idle Break began. On the main thread.
    std::function<void()> Began;
    // May be empty; input ended an idle Break, which is handed over. On the main thread.
    std::function<void(const timer::Segment&)> Ended;
};

class IdleBreaks {
public:
    explicit IdleBreaks(IdleBreaksOptions options);
    ~IdleBreaks();
    IdleBreaks(const IdleBreaks&) = delete;
    IdleBreaks& operator=(const IdleBreaks&) = delete;

    // Watches as the configuration says (its idle time; zero is off). Main thread.
    void ApplyConfig();
    // Whether this session can tell idle time at all; when not, why (already logged).
    bool Available() const { return watch != nullptr; }
    const std::string& Unavailable() const { return unavailable; }
    // For good, at quit.
    void Stop();

private:
    void idle(Duration idleFor);
    void active(Duration sinceInput);

    IdleBreaksOptions opts;
    std::unique_ptr<platform::IdleWatch> watch;
    std::string unavailable;
    Duration watching{-1};
};

}  // namespace vantrel::hands_free
