// The desk: what the views show follows the session. One snapshot per refresh, handed with
// its instant to every view, and the windows opened, relabelled and refreshed as the
// session's changes ask.
#include <QWidget>

#include "app/application.h"
#include "app/toolkit_locale.h"
#include "core/i18n/translate.h"
#include "ui/about/about_window.h"
#include "ui/edgepulse/strip_window.h"
#include "ui/help/help_window.h"
#include "ui/reminder/fullscreen.h"
#include "ui/settings/settings_window.h"
#include "ui/tray/tray_controller.h"
#include "ui/updater/update_check.h"

namespace vantrel::app {

QSystemTrayIcon* Application::Tray() {
    return tray ? tray->Icon() : nullptr;
}

void Application::refreshDesk() {
    if (!sess || Tray() == nullptr) return;
    const timer::Snapshot s = sess->Snapshot();
    const Instant now = clock.Now();
    tray->Refresh(now, s);
    if (settings) settings->SyncSchedule(now, s);
    if (fullscreen) fullscreen->Repaint(now, s);
    if (edgePulse) edgePulse->Repaint(now, s);
    if (steps) steps->Arm(s);
}

session::StepView Application::stepView(const timer::Snapshot& s) {
    session::StepView view;
    const QWidget* strip = edgePulse ? edgePulse->Widget() : nullptr;
    view.EverySecond = (tray && tray->ToolTipMustFollow()) || (settings && settings->isVisible()) ||
                       (fullscreen && fullscreen->Visible()) ||
                       (strip != nullptr && strip->isVisible() && edgePulse->Hot());
    if (tray) view.RingDiffers = tray->RingDiffers(s);
    return view;
}

bool Application::edgePulseUnseen() const {
    if (handsFree && handsFree->Away()) return true;
    if (!fullscreen || !fullscreen->Visible() || !edgePulse) return false;
    const QWidget* strip = edgePulse->Widget();
    return strip != nullptr && fullscreen->Covers(strip->geometry());
}

void Application::onChange(session::ChangeKind kind) {
    if (edgePulse) edgePulse->SyncVisibility();
    switch (kind) {
        case session::ChangeGeneral:
            if (idleBreaks) idleBreaks->ApplyConfig();
            if (tray) tray->SyncMenu();
            if (settings) settings->Refresh();
            refreshDesk();
            break;
        case session::ChangeLanguage:
            applyLocale();
            break;
        case session::ChangeSchedule:
            if (tray) tray->SyncMenu();
            refreshDesk();
            if (settings) settings->Refresh();
            break;
        case session::ChangeTriggers:
            if (handsFree) handsFree->ApplyConfig();
            if (settings) settings->Refresh();
            break;
    }
}

void Application::applyLocale() {
    WireToolkitLocale();
    if (tray) tray->RebuildMenu();
    refreshDesk();
    refreshViewWindows();
}

void Application::refreshViewWindows() {
    if (settings) settings->RefreshLocale();
    if (about) about->RefreshLocale();
    if (help) help->RefreshLocale();
    if (updateCheck) updateCheck->RefreshLocale();
    if (fullscreen) fullscreen->RefreshLocale();
    if (edgePulse) edgePulse->RefreshLocale();
}

void Application::setAutoStart(bool on) {
    Error err = sess->SetAutoStart(on);
    if (err && tray) tray->ShowMessage(i18n::Tf("error.autostart", err.Message()));
}

void Application::showAbout() {
    if (quitting) return;
    if (!about)
        about = std::make_unique<about::Window>(
            Tray(), [this] { return quitting; }, [this] { cancel(); });
    about->Show();
}

void Application::showHelp() {
    if (quitting) return;
    if (!help)
        help = std::make_unique<help::Window>(
            Tray(), [this] { return quitting; }, [this] { cancel(); });
    help->Show();
}

void Application::showSettings() {
    if (quitting || !settings) return;
    settings->Show();
}

}  // namespace vantrel::app
