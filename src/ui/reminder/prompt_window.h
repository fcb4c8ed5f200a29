// The full-screen break prompt's window: frameless, above every other window, with no
// taskbar button. Each presentation locks its buttons, keys and close request for the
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

namespace vantrel::reminder {

class PromptView;

class PromptWindow final : public QWidget {
public:
    // session may be null (the prompt then shows no elapsed time and uses the default
    // delay); quitting and shownOrHidden may be empty. Created hidden.
    PromptWindow(session::FullscreenSession* session, const vantrel::Clock& clock,
                 std::function<bool()> quitting, std::function<void()> shownOrHidden = {});

    // Starts a new lock, covers the given screen area and shows the window with focus.
    void Present(const QRect& screenArea);
    // Brings the view up to the clock: elapsed time, labels, theme and unlock animation.
    void Frame();
    // The same, with the elapsed time of the snapshot a desk refresh hands on at now.
    void Frame(Instant now, const timer::Snapshot& s);

    bool Locked() const { return unlock.Locked; }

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
    void hideIfUnlocked();

    session::FullscreenSession* session;
    const vantrel::Clock& clock;
    std::function<bool()> quitting;
    std::function<void()> shownOrHidden;
    PromptView* view = nullptr;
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
