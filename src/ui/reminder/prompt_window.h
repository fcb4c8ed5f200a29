// The full-screen break prompt's window: frameless, above every other window, with no
// taskbar button. It holds the content on one screen; plain covers (screen_covers.h) take
// every other screen. Each presentation locks its buttons, keys and close request for the
// unlock delay; while locked it draws a frame at the screen's pace so the buttons' bars
// fill smoothly, and it stops drawing as soon as the lock is over.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/reminder/unlock.h"
#include "core/session/views/fullscreen_session.h"
#include "core/time/clock.h"
#include "core/timer/snapshot.h"
#include "ui/reminder/screen_covers.h"

namespace vantrel::reminder {

class PromptView;

class PromptWindow final : public QWidget {
public:
    // session may be null (the prompt then shows no elapsed time and uses the default
    // delay); quitting, shownOrHidden and snooze may be empty: without snooze there is no
    // Snooze button. Created hidden.
    PromptWindow(session::FullscreenSession* session, const vantrel::Clock& clock,
                 std::function<bool()> quitting, std::function<void()> shownOrHidden = {},
                 std::function<void()> snooze = {});

    // Starts a new lock, puts the content on the given screen, covers the other screens and
    // shows the content with focus.
    void Present(QScreen* contentScreen);
    // The same on one area alone, with no covers.
    void Present(const QRect& screenArea);
    // Brings the view up to the clock: elapsed time, labels, theme and unlock animation.
    void Frame();
    // The same, with the elapsed time of the snapshot a desk refresh hands on at now.
    void Frame(Instant now, const timer::Snapshot& s);

    bool Locked() const { return unlock.Locked; }
    // The covers of the other screens now shown.
    std::vector<QWidget*> Covers() const { return covers.Shown(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The elapsed time is shown only with a segment start.
    void draw(Instant now, std::optional<Instant> segmentSince);
    void startBreak();
    void snoozeReminder();
    void hideIfUnlocked();
    // A close request on any window of the prompt: true lets it close (the program quits);
    // otherwise the prompt hides once the lock is over on the wall clock.
    bool closeRequested();

    session::FullscreenSession* session;
    const vantrel::Clock& clock;
    std::function<bool()> quitting;
    std::function<void()> shownOrHidden;
    std::function<void()> snooze;
    PromptView* view = nullptr;
    ScreenCovers covers;
    QTimer frames;
    QColor background;
    // The presentation count (0: none yet) and its wall-clock start, for the close request.
    std::uint64_t unlockGen = 0;
    Instant unlockStart;
    // The animation's own record and its latest frame, for the buttons and keys.
    UnlockState unlockState;
    UnlockFrame unlock;
};

}  // namespace vantrel::reminder
