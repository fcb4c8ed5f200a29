// The full-screen break prompt's window: frameless, above every other window, with no
// taskbar button. Each presentation locks its buttons, keys and close request for the
// unlock delay; while locked it draws a frame at the screen's pace so the buttons' bars
// fill smoothly, and it stops drawing as soon as the lock is over.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "core/reminder/unlock.h"
#include "core/session/views/fullscreen_session.h"
#include "core/time/clock.h"

namespace vantrel::reminder {

class PromptView;

class PromptWindow final : public QWidget {
public:
    // session may be null (the prompt then shows no elapsed time and uses the default
    // delay); quitting may be empty. Created hidden.
    PromptWindow(session::FullscreenSession* session, const vantrel::Clock& clock,
                 std::function<bool()> quitting);

    // Starts a new lock, covers the given screen area and shows the window with focus.
    void Present(const QRect& screenArea);
    // Brings the view up to the clock: elapsed time, labels, theme and unlock animation.
    void Frame();

    bool Locked() const { return unlock.Locked; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startBreak();
    void hideIfUnlocked();

    session::FullscreenSession* session;
    const vantrel::Clock& clock;
    std::function<bool()> quitting;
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
