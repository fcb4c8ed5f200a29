// One update check over the two feeds (routes), as plain data and the decisions taken on
// it. The updater keeps a CheckState under its mutex and acts on what these functions
// return; nothing here waits, locks or draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/error.h"

namespace vantrel::updater {

enum RoutePhase : int {
    routeChecking = 0,   // request under way
    routeAvailable = 1,  // the feed offers a newer version
    routeUpToDate = 2,   // the feed offers nothing newer
    routeFailed = 3,     // any failure but cancellation: the deadline and "not enabled" included
    routeCancelled = 4,  // the check's context was cancelled
    routeStale = 5,      // the feed offers an older release than one offered before (HighestSeen)
};

enum class Route { Official, Domestic };

// What a route's check returned: an error, or the newer version when there is one.
struct RouteResult {
    Error err;
    std::optional<std::string> version;
};

struct CheckState {
    std::uint64_t id = 0;  // tells a check from the one that replaced it
    bool userInitiated = false;
    RoutePhase officialPhase = routeChecking;
    RoutePhase domesticPhase = routeChecking;
    std::string officialVersion;
    std::string domesticVersion;
    bool officialDone = false;
    bool domesticDone = false;

    RoutePhase Phase(Route r) const { return r == Route::Official ? officialPhase : domesticPhase; }
    const std::string& Version(Route r) const {
        return r == Route::Official ? officialVersion : domesticVersion;
    }
    bool BothDone() const { return officialDone && domesticDone; }
    bool AnyAvailable() const { return officialPhase == routeAvailable || domesticPhase == routeAvailable; }
};

// What a request for a check leads to.
enum class BeginAction {
    ShowUnavailable,  // user-initiated, updates not enabled: the "unavailable" dialog
    Ignore,           // automatic, not enabled
    PresentRunning,   // a check is under way: a user request only brings its window forward
    IgnoreRunning,    // a check is under way and this is the automatic one
    Start,            // a new check (replacing a finished one)
};
BeginAction DecideBegin(bool enabled, bool userInitiated, const CheckState* current);

// Sets the route's phase (and version) from its result and marks it done.
void ApplyRouteResult(CheckState& state, Route route, const RouteResult& result);

// An automatic check opens its window as soon as a route finds an update.
bool PresentOnResult(const CheckState& state, const RouteResult& result);

// What to do once a route has reported (after ApplyRouteResult).
enum class AfterResult {
    Refresh,                 // the other route is still running
    Present,                 // both done, an update found: show the window
    ReleaseAndDrop,          // both done, nothing found, automatic: no trace, window hidden
    ReleaseDropAndFail,      // both done, both failed, user-initiated: hidden, failure dialog
    ReleaseAndShowStatuses,  // both done, otherwise, user-initiated: the rows tell the outcome (stale too)
};
AfterResult EvaluateAfterResult(const CheckState& state);

// The window's texts and looks for a check (null: none).
std::string TitleKey(const CheckState* state);  // update.choose.title / update.check.title
std::string RouteStatusLabel(int phase, const std::string& version);  // in the current locale
// update.uptodate.msg with name and version when both routes are up to date, else update.check.hint.
std::string SummaryHint(const CheckState* state, const std::string& appName, const std::string& appVersion);

struct ButtonLook {
    bool primary = false;
    bool enabled = false;
    bool operator==(const ButtonLook&) const = default;
};
ButtonLook InstallButtonLook(RoutePhase phase);
bool DismissIsPrimary(const CheckState* state);  // both routes done and up to date

}  // namespace vantrel::updater
