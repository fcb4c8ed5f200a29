// The full-screen break prompt: one window, created hidden and reused for every reminder,
// that shows a stretching figure, the time focused so far and the buttons "Start Break",
// "Snooze 5 min" and "Got it", locked for the configured unlock delay. The content is on
// the screen that holds the pointer; every other screen gets a plain cover.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>

#include "core/session/views/fullscreen_session.h"
#include "core/time/clock.h"
#include "core/timer/snapshot.h"

class QRect;
class QWidget;

namespace vantrel::reminder {

class PromptWindow;

struct FullscreenOptions {
    session::FullscreenSession* Session = nullptr;  // not owned; must outlive the prompt
    std::function<bool()> Quitting;                 // may be empty; true once the program quits
    const vantrel::Clock* Clock = nullptr;          // wall and frame time; null: the system's
    // Ends the wait of a caller on another thread, e.g. when the program stops during a
    // delivery; pass the application's stop token.
    std::stop_token Stop;
    // May be empty; the window was shown or hidden (what it covers is seen again or not).
    // UI thread.
    std::function<void()> ShownOrHidden;
    // May be empty (then there is no Snooze button); the user asked for the reminder again
    // after the configured snooze length. The prompt is already hidden. UI thread.
    std::function<void()> Snooze;
};

class Fullscreen {
public:
    explicit Fullscreen(FullscreenOptions opts);
    ~Fullscreen();
    Fullscreen(const Fullscreen&) = delete;
    Fullscreen& operator=(const Fullscreen&) = delete;

    // Creates the hidden window if there is none yet. UI thread.
    void EnsureWindow();
    // Shows a new prompt, locked afresh: the content on the pointer's screen, the other
    // screens covered. Any thread: returns once it is shown, or false when the stop token
    // was requested before the UI thread got to it.
    bool Present();
    // Hides the prompt, from any thread, returning once it is hidden; nothing to do when the
    // window was never created.
    void HideOnMain();
    // Hides the prompt. UI thread.
    void Hide();
    // Whether the window exists and is shown. UI thread.
    bool Visible() const;
    // Whether a shown prompt, its content or a cover, hides all of area (global
    // coordinates). UI thread.
    bool Covers(const QRect& area) const;
    // Draws a shown prompt with the elapsed time of the snapshot a desk refresh hands on at
    // now, and its unlock bars as they are. UI thread.
    void Repaint(Instant now, const timer::Snapshot& s);
    // Retitles the window and posts a redraw with the current language's texts. UI thread.
    void RefreshLocale();

    // The window with the content, or null before EnsureWindow.
    QWidget* Window() const;

private:
    // Runs step on the UI thread and waits; the step is dropped if this object is gone or
    // the stop was requested by the time the UI thread reaches it.
    bool onMain(std::function<void()> step);

    FullscreenOptions opts;
    const vantrel::Clock& clock;
    std::unique_ptr<PromptWindow> win;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace vantrel::reminder
