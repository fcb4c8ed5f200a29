#include "ui/tray/tray_controller.h"

#include <QEvent>
#include <QWidget>
#include <optional>

#include "core/debug/debug.h"
#include "core/i18n/mode_labels.h"
#include "core/i18n/translate.h"
#include "core/icon/tray_icon.h"
#include "core/log/log.h"
#include "core/timer/format.h"
#include "platform/icon_metrics.h"
#include "ui/tray/reminder_status.h"
#include "ui/tray/ring_icon.h"
#include "ui/tray/tooltip_on_demand.h"
#include "ui/tray/xembed_icon.h"

namespace vantrel::tray {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

QString ToolTipText(Duration elapsed, const timer::Snapshot& s) {
    return qs(i18n::ModeName(s.Mode) + " \xC2\xB7 " + timer::FormatElapsedPadded(elapsed));
}

QString ToolTipText(Duration elapsed, const timer::Snapshot& s, reminder::BusyReason held,
                    const reminder::ReminderPause& pause) {
    QString text = ToolTipText(elapsed, s);
    for (const QString& line : {HeldText(held), PausedText(pause)}) {
        if (!line.isEmpty()) text += "\n" + line;
    }
    return text;
}

Controller::Controller(ControllerOptions options) : opts(std::move(options)) {
    const timer::Snapshot s = opts.Session->Snapshot();
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setIcon(RingIcon(
        frames.Frame(s.Mode, iconSize(), icon::trayProgress(Duration::zero(), opts.Clock->Now(), s))));
    trayIcon->setObjectName("main");
    trayIcon->setToolTip(qs(i18n::T("app.name")));
    tip = new TooltipOnDemand(trayIcon, [this] { return toolTipNow(); });
    connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && opts.Activated) opts.Activated();
    });
    hostRetry.setInterval(2000);
    connect(&hostRetry, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable() || trayIcon == nullptr) return;
        hostRetry.stop();
        trayIcon->show();
        if (opts.RefreshDesk) opts.RefreshDesk();
    });
}

Controller::~Controller() = default;

// Desktops often start their panel after the programs of the session: until a tray host
// is there, look again every two seconds instead of giving up.
void Controller::Show() {
    if (trayIcon == nullptr) return;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trayIcon->show();
        return;
    }
    log::Write("tray: no system tray yet; waiting for one");
    hostRetry.start();
}

void Controller::BuildMenu(Options menuOptions) {
    menuOptions.Tray = trayIcon;
    if (menuOptions.Clock == nullptr) menuOptions.Clock = opts.Clock;
    menu = std::make_unique<Menu>(std::move(menuOptions));
    menu->Build();
}

void Controller::SyncMenu() {
    if (menu) menu->Sync();
}

void Controller::RebuildMenu() {
    if (menu) menu->Build();
}

int Controller::iconSize() {
    // An XEmbed host sizes the toolkit's icon widget, so the size is known here. Elsewhere
    // the tray is asked for its geometry (on X11 a round trip, a few wake-ups each time);
    // hosts change their icon size rarely (a resized panel), so once a minute at most.
    const Duration now = opts.Clock->Monotonic();
    if (QWidget* docked = XEmbedIconWidget(); docked != nullptr && docked->height() > 0) {
        hostIconSize = docked->height();
        // The host resizing it later is drawn at once, not at the next step.
        if (docked != watchedDocked) {
            watchedDocked = docked;
            docked->installEventFilter(this);
        }
    } else if (trayIcon != nullptr && (hostIconSize == 0 || now - hostIconSizeAt >= 60s)) {
        const int reported = trayIcon->geometry().height();
        if (reported > 0) hostIconSize = reported;
        hostIconSizeAt = now;
    }
    const int size =
        platform::trayIconPixelSize(hostIconSize > 0 ? std::optional<int>(hostIconSize) : std::nullopt);
    // Told once per size: what the tray shows cannot say what size it was drawn at.
    if (size != sizeLogged && debug::Enabled()) {
        log::Write("tray icon: drawn at " + std::to_string(size) + " px");
        sizeLogged = size;
    }
    return size;
}

void Controller::Refresh(Instant now, const timer::Snapshot& s) {
    if (trayIcon == nullptr) return;
    const Duration elapsed = NonNegative(now - s.SegmentSince);
    // Most seconds draw the same pixels (the arc moves a pixel every few seconds, a Break
    // never): the frame is then neither redrawn nor handed to the tray, which would only
    // cost X11 traffic and wake-ups.
    bool changed = false;
    const icon::RgbaImage& ring =
        frames.Frame(s.Mode, iconSize(), icon::trayProgress(elapsed, now, s), &changed);
    if (changed) trayIcon->setIcon(RingIcon(ring));
    const reminder::ReminderPause pause = opts.Session->Pause();
    const QString text = ToolTipText(elapsed, s, opts.Session->HeldReason(), pause);
    if (text != trayIcon->toolTip()) trayIcon->setToolTip(text);
    if (menu) {
        menu->SetToggleLabel(i18n::ToggleLabel(s.Mode));
        menu->SetReminderState(opts.Session->HeldReason(), pause.Active());
        menu->SetIdleUndo(now, s.IdleBreakUndoUntil);
    }
}

std::function<bool(Instant)> Controller::RingDiffers(const timer::Snapshot& s) {
    if (trayIcon == nullptr) return {};
    const int size = iconSize();
    return [this, size, &s](Instant t) {
        return frames.Differs(s.Mode, size, icon::trayProgress(NonNegative(t - s.SegmentSince), t, s));
    };
}

bool Controller::ToolTipMustFollow() {
    return tip != nullptr && tip->MustFollow();
}

QString Controller::toolTipNow() const {
    const timer::Snapshot s = opts.Session->Snapshot();
    return ToolTipText(NonNegative(opts.Clock->Now() - s.SegmentSince), s, opts.Session->HeldReason(),
                       opts.Session->Pause());
}

void Controller::ShowMessage(const std::string& text) {
    if (trayIcon == nullptr) return;
    trayIcon->showMessage(qs(i18n::T("app.name")), qs(text), QSystemTrayIcon::NoIcon);
}

void Controller::Remove() {
    hostRetry.stop();
    if (trayIcon == nullptr) return;
    trayIcon->hide();
    delete trayIcon.data();
}

bool Controller::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == watchedDocked && opts.RefreshDesk) opts.RefreshDesk();
    return false;
}

}  // namespace vantrel::tray
