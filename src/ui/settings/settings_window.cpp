#include "ui/settings/settings_window.h"

#include <QKeySequence>
#include <QMetaObject>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/options.h"
#include "core/i18n/translate.h"
#include "ui/hotkey/key_capture.h"
#include "ui/settings/settings_content.h"
#include "ui/settings/settings_theme.h"
#include "ui/winplace/hide_on_blur.h"
#include "ui/winplace/near_tray.h"
#include "ui/winplace/panel.h"

namespace vantrel::settings {
namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 620;
constexpr int kTraySettleMs = 700;

const Clock& clockOf(const Options& opts) {
    static const SystemClock system;
    return opts.Clock != nullptr ? *opts.Clock : system;
}

}  // namespace

SettingsWindow::SettingsWindow(Options options) : opts(std::move(options)) {
    setObjectName("settingsWindow");
    theme::Apply(this);
    auto* layout = new QVBoxLayout(this);
    // One pixel clear of the edge, where the panel face draws its hairline border.
    layout->setContentsMargins(1, 1, 1, 1);
    // The controls are built on the first Show: most runs never open the window, and an
    // unbuilt one costs no fonts, layouts or per-second updates.
    winplace::NewPanel(this, theme::Qs(i18n::T("app.name")), kWidth, kHeight);
    winplace::HideOnBlurAndClose(this, opts.Quitting, [this] { Hide(); });

    // Window-wide keys; an open select list takes Escape first and only closes itself. A
    // key held down does not hide the window: the Escape that cancelled a recording would
    // otherwise hide it with its first repeat.
    auto bind = [this](QKeySequence keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(QKeySequence(Qt::Key_Escape), [this] { Hide(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { Hide(); });
    // The tabs follow the keys of every tabbed dialog.
    for (QKeySequence next :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        bind(next, [this] {
            if (content != nullptr) content->StepTab(1);
        });
    for (QKeySequence previous :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        bind(previous, [this] {
            if (content != nullptr) content->StepTab(-1);
        });
    const QKeyCombination quitKeys(Qt::ControlModifier, Qt::Key_Q);
    bind(QKeySequence(quitKeys), [this] {
        if (opts.Quit) opts.Quit();
    });
    // Ctrl+Q quits even while recording, rather than becoming the hotkey of a program that
    // is about to end.
    if (opts.Recorder != nullptr)
        capture = new hotkey::KeyCapture(this, *opts.Recorder, quitKeys, [this] { onRecorderChanged(); });
}

void SettingsWindow::onRecorderChanged() {
    if (capture != nullptr) capture->Sync();
    if (content != nullptr) content->SyncControls();
}

void SettingsWindow::build() {
    auto* fresh = new SettingsContent(
        opts, controls, tab, [this](TabId id) { tab = id; },
        [this] {
            opts.Session->ToggleManual();
            updateLive();  // the session already holds the new mode
        },
        [this] { onRecorderChanged(); });
    if (content != nullptr) {
        // The layout hands back the old content's item, which is then the caller's to delete.
        delete layout()->replaceWidget(content, fresh);
        // Deleted on a later turn of the loop: a language change comes from inside a signal
        // of the old language select.
        content->hide();
        content->deleteLater();
    } else {
        layout()->addWidget(fresh);
    }
    content = fresh;
    content->SyncControls();
    updateLive();
}

void SettingsWindow::Show() {
    winplace::NearTray(opts.Tray, this);
    // Re-read at once rather than posted, so the window never shows a stale frame.
    syncControls();
    if (content == nullptr || rebuildPending) {
        rebuildPending = false;
        build();
    } else {
        content->SyncControls();
        updateLive();
    }
    show();
    raise();
    activateWindow();
    followTrayIcon();
    if (opts.OnShow) opts.OnShow();
}

// Right after start-up the tray host may not have docked the icon yet: its geometry is then
// that of an undocked window at the screen's corner. Once the icon settles elsewhere, the
// window moves next to it.
void SettingsWindow::followTrayIcon() {
    if (opts.Tray == nullptr) return;
    QTimer::singleShot(kTraySettleMs, this, [this, placedAt = opts.Tray->geometry()] {
        if (isVisible() && opts.Tray != nullptr && opts.Tray->geometry() != placedAt)
            winplace::NearTray(opts.Tray, this);
    });
}

void SettingsWindow::Hide() {
    hide();
}

void SettingsWindow::Refresh() {
    if (refreshPosted) return;
    refreshPosted = true;
    QMetaObject::invokeMethod(
        this, [this] { onPostedRefresh(); }, Qt::QueuedConnection);
}

void SettingsWindow::RefreshLocale() {
    rebuildPending = true;
    Refresh();
}

void SettingsWindow::onPostedRefresh() {
    refreshPosted = false;
    syncControls();
    setWindowTitle(theme::Qs(i18n::T("app.name")));
    // A hidden window catches up when it is shown: the labels of a new language are then
    // built in Show, the values re-read there.
    if (content == nullptr || !isVisible()) return;
    if (rebuildPending) {
        rebuildPending = false;
        build();
        return;
    }
    content->SyncControls();
    updateLive();
}

void SettingsWindow::SyncSchedule(Instant now, const timer::Snapshot& snapshot) {
    if (content == nullptr || !isVisible()) return;
    controls.targetSlider = config::FocusTargetSliderIndex(snapshot.FocusTarget);
    controls.repeatSlider = config::RepeatNotifySliderIndex(snapshot.RepeatNotify);
    content->SyncControls();
    content->UpdateLive(now, snapshot);
}

void SettingsWindow::syncControls() {
    controls = ReadControls(*opts.Session, controls);
    // A recording begun or ended elsewhere (the application wires the recorder) is caught up
    // with here, where every refresh passes.
    if (capture != nullptr) capture->Sync();
}

void SettingsWindow::updateLive() {
    content->UpdateLive(clockOf(opts).Now(), opts.Session->Snapshot());
}

void SettingsWindow::paintEvent(QPaintEvent*) {
    winplace::PaintPanelFace(this);
}

void SettingsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Out of sight no key can end a recording, and meanwhile the global hotkey is out of
    // service and every trigger ignored: the recording ends here as a cancel.
    if (opts.Recorder == nullptr || !opts.Recorder->Recording()) return;
    opts.Recorder->Cancel();
    onRecorderChanged();
}

}  // namespace vantrel::settings
