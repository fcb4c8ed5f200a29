// The update check over two feeds: once by itself shortly after start, and whenever the
// user picks Check for Updates. Both routes (official, China-mainland mirror) are checked
// on tasks of their own under one 45-second deadline; the check window shows each route's
// outcome, and the user picks the route to update from.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "core/updater/check_context.h"
#include "core/updater/facility.h"
#include "core/updater/route_state.h"
#include "ui/updater/check_window.h"

namespace vantrel::updater {

struct Options {
    std::stop_token Ctx;                  // the application's life; the automatic check waits on it
    QPointer<QSystemTrayIcon> Tray;       // where the window opens; may be null
    std::function<bool()> Quitting;       // true once the application is shutting down
    std::function<void()> Quit;           // Ctrl+Q
    Facility* Updates = nullptr;          // not owned; outlives the update check
    std::function<FeedPtr()> MirrorFeed;  // a new feed for the mirror's manifest (null: none configured)
    // Runs step on the main thread after delay (default: a single-shot timer). Tests run it by hand.
    std::function<void(std::chrono::milliseconds delay, std::function<void()> step)> After;
    // The user-facing update from the source just set on the facility (default: UpdateFlow).
    std::function<void()> StartUpdate;
    // The "unavailable" and "check failed" dialogs (default: message boxes).
    std::function<void()> ShowUnavailable;
    std::function<void()> ShowCheckFailed;
};

inline constexpr std::chrono::seconds kCheckDeadline{45};
inline constexpr std::chrono::seconds kAutomaticDelay{2};

class UpdateCheck : public QObject {
public:
    explicit UpdateCheck(Options options, QObject* parent = nullptr);
    // Cancels the running check and waits for its route tasks.
    ~UpdateCheck() override;

    // The automatic check, 2 s from now, once; nothing when updates are not enabled.
    void ScheduleAutomatic();
    // The user's check (tray menu).
    void CheckNow();
    // The window's title and texts in the current language.
    void RefreshLocale();
    // Creates the (hidden) check window once.
    void ensureUpdateCheckWindow();

    CheckWindow* Window() const { return win; }
    // The view's identity: advanced by every new check.
    std::uint64_t Epoch();
    // True while a check is current: running, or finished with its outcome on screen.
    bool HasCheck();
    // True while a route task (of this check or one cancelled or replaced) has not ended.
    bool RoutesRunning() const { return routes.activeThreadCount() > 0; }

private:
    struct Check {
        CheckState s;
        ContextPtr cancel;  // null once released
    };

    void beginUpdateRouteCheck(bool userInitiated);
    void onUpdateRouteResult(std::uint64_t id, Route route, const RouteResult& result);
    void maybePresentUpdateCheckForResult(std::uint64_t id, const RouteResult& result, bool automatic);
    void evaluateUpdateCheckAfterResult(std::uint64_t id);
    void releaseUpdateCheckContext(std::uint64_t id);
    void cancelUpdateCheck();
    void startUpdateFromChannel(Route route);
    void presentUpdateCheckWindow();
    void hideUpdateCheck();
    void bumpUpdateCheckUI();
    void showUpdateUnavailable();
    void showUpdateCheckFailed();
    bool isCurrent(std::uint64_t id);
    CheckWindowModel model();

    Options opts;
    CheckWindow* win = nullptr;
    std::mutex mu;
    std::optional<Check> state;  // guarded by mu
    std::uint64_t uiEpoch = 0;   // guarded by mu
    std::uint64_t nextId = 0;    // guarded by mu
    bool automaticScheduled = false;
    QThreadPool routes;  // last: its tasks are waited for before the rest goes
};

}  // namespace vantrel::updater
