#include "ui/reminder/prompt_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <cmath>

#include "core/alert/snooze_label.h"
#include "core/i18n/translate.h"
#include "core/timer/format.h"
#include "ui/reminder/illustration.h"
#include "ui/reminder/prompt_view.h"

namespace vantrel::reminder {
namespace {

QString text(std::string_view key) {
    return QString::fromStdString(i18n::T(key));
}

// One frame per refresh of the screen the window is on; 60 Hz when it does not say.
int frameInterval(const QScreen* screen) {
    const qreal hz = screen != nullptr ? screen->refreshRate() : 0;
    if (!(hz >= 24 && hz <= 500)) return 16;
    return static_cast<int>(std::lround(1000.0 / hz));
}

}  // namespace

PromptWindow::PromptWindow(session::FullscreenSession* s, const vantrel::Clock& c, std::function<bool()> q,
                           std::function<void()> shown, std::function<void()> snoozed)
    : session(s),
      clock(c),
      quitting(std::move(q)),
      shownOrHidden(std::move(shown)),
      snooze(std::move(snoozed)),
      covers(this, {[this] { hideIfUnlocked(); }, [this] { return closeRequested(); }}) {
    setObjectName("fullscreenPrompt");
    // Qt::Tool keeps the window off the taskbar (Windows) and marks it a utility window
    // (X11), which also keeps it from counting as the program's last window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The whole face is painted here, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(text("break.fullscreen.title"));
    setFixedSize(800, 600);

    PromptActions actions;
    actions.StartBreak = [this] { startBreak(); };
    if (snooze) actions.Snooze = [this] { snoozeReminder(); };
    actions.Dismiss = [this] { hide(); };
    view = new PromptView(StretchIllustration(), std::move(actions), this);

    frames.setParent(this);  // found among the window's children; destroyed first as a member
    frames.setObjectName("unlockFrames");
    frames.setTimerType(Qt::PreciseTimer);
    connect(&frames, &QTimer::timeout, this, [this] { Frame(); });

    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { hideIfUnlocked(); });
    }
    Frame();
    hide();
}

void PromptWindow::Present(QScreen* contentScreen) {
    if (contentScreen != nullptr && screen() != contentScreen) setScreen(contentScreen);
    Present(contentScreen != nullptr ? contentScreen->geometry() : geometry());
    covers.Show(contentScreen);
}

void PromptWindow::Present(const QRect& screenArea) {
    ++unlockGen;
    unlockStart = clock.Now();
    setWindowTitle(text("break.fullscreen.title"));
    setFixedSize(screenArea.size());
    move(screenArea.topLeft());
    if (session != nullptr) session->SyncSnapshot();
    show();
    raise();
    activateWindow();
    Frame();
    update();
}

void PromptWindow::Frame() {
    std::optional<Instant> segmentSince;
    if (session != nullptr) segmentSince = session->Snapshot().SegmentSince;
    draw(clock.Now(), segmentSince);
}

void PromptWindow::Frame(Instant now, const timer::Snapshot& s) {
    draw(now, s.SegmentSince);
}

void PromptWindow::draw(Instant now, std::optional<Instant> segmentSince) {
    const PromptTheme theme = PromptThemeFor(palette());
    if (theme.Background != background) {
        background = theme.Background;
        covers.SetBackground(background);
        update();
    }
    unlock = unlockProgress(unlockGen, unlockDuration(session), clock.Monotonic(), unlockState);

    PromptTexts texts{text("break.fullscreen.title"),   {},
                      text("break.fullscreen.body"),    text("menu.start_rest"),
                      text("break.fullscreen.dismiss"), {}};
    if (snooze) {
        const Duration length =
            session != nullptr ? session->Config().Reminders.Snooze : config::Default().Reminders.Snooze;
        texts.SnoozeLabel = QString::fromStdString(alert::SnoozeLabel(length));
    }
    if (segmentSince)
        texts.Elapsed = QString::fromStdString(timer::FormatElapsed(NonNegative(now - *segmentSince)));
    view->Show(theme, texts, unlock);

    // Frames are only asked for while something moves.
    if (unlock.Locked && isVisible()) {
        if (!frames.isActive()) frames.start(frameInterval(screen()));
    } else {
        frames.stop();
    }
}

void PromptWindow::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), background);
}

void PromptWindow::closeEvent(QCloseEvent* event) {
    event->setAccepted(closeRequested());
}

bool PromptWindow::closeRequested() {
    if (quitting && quitting()) return true;
    // Never closed while the program runs; hidden once the lock is over on the wall clock.
    if (unlockPassed(clock.Now(), unlockStart, unlockDuration(session))) hide();
    return false;
}

void PromptWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOrHidden) shownOrHidden();
}

void PromptWindow::hideEvent(QHideEvent* event) {
    frames.stop();
    QWidget::hideEvent(event);
    if (shownOrHidden) shownOrHidden();
}

void PromptWindow::resizeEvent(QResizeEvent* event) {
    view->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void PromptWindow::changeEvent(QEvent* event) {
    // A desktop switching between light and dark reaches the prompt as a new palette.
    if (event->type() == QEvent::PaletteChange && view != nullptr) Frame();
    QWidget::changeEvent(event);
}

void PromptWindow::startBreak() {
    if (session != nullptr && session->Snapshot().Mode == timer::ModeFocus) session->ToggleManual();
    hide();
}

void PromptWindow::snoozeReminder() {
    hide();
    snooze();
}

void PromptWindow::hideIfUnlocked() {
    if (!unlock.Locked) hide();
}

}  // namespace vantrel::reminder
