// The X server going away (the session's end, a killed virtual display) ends the program
// without its quit: the toolkit finds its connection broken in its event loop, says so in a
// warning ("The X11 connection broke ...") and calls exit(1) right after, with no way for
// the program to run its own steps first. That warning is the last moment the program
// has, so the day is kept there; should the toolkit ever say it otherwise, the routine save
// of the day, every 30 s, still bounds what is lost.
#pragma once

#include <QString>
#include <functional>

namespace vantrel::app {

// Whether a toolkit message is its word that the display connection broke.
bool SaysDisplayConnectionBroke(const QString& message);

// While it lives, keep runs once, on the thread that told it, when the toolkit says the
// display connection broke, before the message is passed on to the handler that was there
// before. One at a time.
class DisplayLossWatch {
public:
    explicit DisplayLossWatch(std::function<void()> keep);
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch&) = delete;
    DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;
};

}  // namespace vantrel::app
