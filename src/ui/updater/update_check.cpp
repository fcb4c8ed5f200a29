#include "ui/updater/update_check.h"

#include <QApplication>
#include <QTimer>

#include "core/buildinfo/build_stamp.h"
#include "core/i18n/translate.h"
#include "core/updater/route_check.h"
#include "core/updater/route_lock.h"
#include "ui/main_thread/main_thread.h"
#include "ui/updater/update_dialogs.h"
#include "ui/winplace/near_tray.h"

namespace vantrel::updater {

UpdateCheck::UpdateCheck(Options options, QObject* parent) : QObject(parent), opts(std::move(options)) {
    if (!opts.After) {
        opts.After = [this](std::chrono::milliseconds delay, std::function<void()> step) {
            QTimer::singleShot(delay, this, std::move(step));
        };
    }
    if (!opts.ShowUnavailable) {
        opts.ShowUnavailable = [this] {
            ShowUnavailableDialog(win, opts.Updates != nullptr && opts.Updates->ReleaseBuild());
        };
    }
    if (!opts.ShowCheckFailed) opts.ShowCheckFailed = [this] { ShowCheckFailedDialog(win); };
    // Two routes per check, and room for the routes of a check just replaced to wind down.
    routes.setMaxThreadCount(4);
}

UpdateCheck::~UpdateCheck() {
    cancelUpdateCheck();
    routes.waitForDone();
    delete win;
}

std::uint64_t UpdateCheck::Epoch() {
    std::lock_guard lock(mu);
    return uiEpoch;
}

bool UpdateCheck::HasCheck() {
    std::lock_guard lock(mu);
    return state.has_value();
}

void UpdateCheck::ensureUpdateCheckWindow() {
    if (win != nullptr) return;
    CheckWindowHooks hooks;
    hooks.Dismiss = [this] {
        cancelUpdateCheck();
        hideUpdateCheck();
    };
    hooks.Install = [this](Route route) { startUpdateFromChannel(route); };
    hooks.Quit = opts.Quit;
    hooks.Quitting = opts.Quitting;
    win = new CheckWindow(std::move(hooks));
}

void UpdateCheck::ScheduleAutomatic() {
    if (automaticScheduled) return;
    automaticScheduled = true;
    if (opts.Updates == nullptr || !opts.Updates->Enabled()) return;
    opts.After(kAutomaticDelay, [this] {
        if (opts.Ctx.stop_requested()) return;
        beginUpdateRouteCheck(false);
    });
}

void UpdateCheck::CheckNow() {
    beginUpdateRouteCheck(true);
}

void UpdateCheck::beginUpdateRouteCheck(bool userInitiated) {
    const bool enabled = opts.Updates != nullptr && opts.Updates->Enabled();
    BeginAction action;
    {
        std::lock_guard lock(mu);
        action = DecideBegin(enabled, userInitiated, state ? &state->s : nullptr);
    }
    switch (action) {
        case BeginAction::ShowUnavailable:
            showUpdateUnavailable();
            return;
        case BeginAction::PresentRunning:
            presentUpdateCheckWindow();
            return;
        case BeginAction::Ignore:
        case BeginAction::IgnoreRunning:
            return;
        case BeginAction::Start:
            break;
    }

    // A fresh context, not the application's: quitting cancels the check through the update check.
    auto ctx = std::make_shared<CheckContext>();
    std::uint64_t id;
    {
        std::lock_guard lock(mu);
        if (state && state->cancel) state->cancel->Cancel();
        id = ++nextId;
        Check next;
        next.s.id = id;
        next.s.userInitiated = userInitiated;
        next.cancel = ctx;
        state = std::move(next);
        ++uiEpoch;
    }
    opts.After(kCheckDeadline, [weak = std::weak_ptr<CheckContext>(ctx)] {
        if (auto c = weak.lock()) c->Expire();
    });
    if (userInitiated) presentUpdateCheckWindow();

    for (Route route : {Route::Official, Route::Domestic}) {
        routes.start([this, ctx, id, route] {
            RouteResult r = CheckRoute(*opts.Updates, PackageRouteLock(), *ctx, route, opts.MirrorFeed);
            onUpdateRouteResult(id, route, r);
        });
    }
}

bool UpdateCheck::isCurrent(std::uint64_t id) {
    std::lock_guard lock(mu);
    return state && state->s.id == id;
}

// On the route's task.
void UpdateCheck::onUpdateRouteResult(std::uint64_t id, Route route, const RouteResult& result) {
    bool automatic;
    {
        std::lock_guard lock(mu);
        // A result of a check that was cancelled or replaced changes nothing.
        if (!state || state->s.id != id) return;
        ApplyRouteResult(state->s, route, result);
        automatic = !state->s.userInitiated;
    }
    maybePresentUpdateCheckForResult(id, result, automatic);
    evaluateUpdateCheckAfterResult(id);
}

void UpdateCheck::maybePresentUpdateCheckForResult(std::uint64_t id, const RouteResult& result,
                                                   bool automatic) {
    CheckState asReported;
    asReported.userInitiated = !automatic;
    if (!PresentOnResult(asReported, result)) return;
    ui::PostTo(this, [this, id] {
        if (isCurrent(id)) presentUpdateCheckWindow();
    });
}

void UpdateCheck::evaluateUpdateCheckAfterResult(std::uint64_t id) {
    AfterResult next;
    {
        std::lock_guard lock(mu);
        if (!state || state->s.id != id) return;
        next = EvaluateAfterResult(state->s);
    }
    ui::PostTo(this, [this, id, next] {
        switch (next) {
            case AfterResult::Refresh:
                bumpUpdateCheckUI();
                break;
            case AfterResult::Present:
                if (isCurrent(id)) presentUpdateCheckWindow();
                break;
            case AfterResult::ReleaseAndDrop:
                releaseUpdateCheckContext(id);
                if (!isCurrent(id)) break;
                cancelUpdateCheck();
                hideUpdateCheck();
                break;
            case AfterResult::ReleaseDropAndFail:
                releaseUpdateCheckContext(id);
                if (!isCurrent(id)) break;
                cancelUpdateCheck();
                hideUpdateCheck();
                showUpdateCheckFailed();
                break;
            case AfterResult::ReleaseAndShowStatuses:
                releaseUpdateCheckContext(id);
                bumpUpdateCheckUI();
                break;
        }
    });
}

void UpdateCheck::releaseUpdateCheckContext(std::uint64_t id) {
    std::lock_guard lock(mu);
    if (!state || state->s.id != id || !state->cancel) return;
    state->cancel->Cancel();
    state->cancel.reset();
}

void UpdateCheck::cancelUpdateCheck() {
    std::lock_guard lock(mu);
    if (state && state->cancel) state->cancel->Cancel();
    state.reset();
}

void UpdateCheck::startUpdateFromChannel(Route route) {
    cancelUpdateCheck();
    if (opts.Updates != nullptr) {
        // Stays set for the update's own check and download.
        opts.Updates->SetSource(route == Route::Domestic && opts.MirrorFeed ? opts.MirrorFeed() : nullptr);
    }
    hideUpdateCheck();
    if (opts.StartUpdate) opts.StartUpdate();
}

CheckWindowModel UpdateCheck::model() {
    CheckWindowModel m;
    {
        std::lock_guard lock(mu);
        m.epoch = uiEpoch;
        if (state) m.state = state->s;
    }
    m.appName = i18n::T("app.name");
    m.appVersion = std::string(buildinfo::Version());
    return m;
}

void UpdateCheck::bumpUpdateCheckUI() {
    if (win == nullptr) return;
    win->Render(model());
}

void UpdateCheck::RefreshLocale() {
    bumpUpdateCheckUI();
}

void UpdateCheck::presentUpdateCheckWindow() {
    if (opts.Quitting && opts.Quitting()) return;
    ensureUpdateCheckWindow();
    winplace::NearTray(opts.Tray, win);
    bumpUpdateCheckUI();
    win->show();
    win->raise();
    win->activateWindow();
    win->setFocus();
}

void UpdateCheck::hideUpdateCheck() {
    if (win != nullptr) win->hide();
}

void UpdateCheck::showUpdateUnavailable() {
    if (opts.ShowUnavailable) opts.ShowUnavailable();
}

void UpdateCheck::showUpdateCheckFailed() {
    if (opts.ShowCheckFailed) opts.ShowCheckFailed();
}

}  // namespace vantrel::updater
