#include "core/updater/route_state.h"

#include "core/i18n/translate.h"
#include "core/updater/check_context.h"

namespace vantrel::updater {

BeginAction DecideBegin(bool enabled, bool userInitiated, const CheckState* current) {
    if (!enabled) return userInitiated ? BeginAction::ShowUnavailable : BeginAction::Ignore;
    if (current != nullptr && !current->BothDone())
        return userInitiated ? BeginAction::PresentRunning : BeginAction::IgnoreRunning;
    return BeginAction::Start;
}

void ApplyRouteResult(CheckState& state, Route route, const RouteResult& result) {
    RoutePhase phase = routeUpToDate;
    std::string version;
    if (result.err) {
        if (IsCancellation(result.err))
            phase = routeCancelled;
        else
            phase = result.err.Code() == ErrorCode::StaleFeed ? routeStale : routeFailed;
    } else if (result.version) {
        phase = routeAvailable;
        version = *result.version;
    }
    if (route == Route::Official) {
        state.officialPhase = phase;
        state.officialVersion = version;
        state.officialDone = true;
    } else {
        state.domesticPhase = phase;
        state.domesticVersion = version;
        state.domesticDone = true;
    }
}

bool PresentOnResult(const CheckState& state, const RouteResult& result) {
    return !state.userInitiated && !result.err && result.version.has_value();
}

AfterResult EvaluateAfterResult(const CheckState& state) {
    if (!state.BothDone()) return AfterResult::Refresh;
    if (state.AnyAvailable()) return AfterResult::Present;
    if (!state.userInitiated) return AfterResult::ReleaseAndDrop;
    if (state.officialPhase == routeFailed && state.domesticPhase == routeFailed)
        return AfterResult::ReleaseDropAndFail;
    return AfterResult::ReleaseAndShowStatuses;
}

std::string TitleKey(const CheckState* state) {
    return state != nullptr && state->AnyAvailable() ? "update.choose.title" : "update.check.title";
}

std::string RouteStatusLabel(int phase, const std::string& version) {
    switch (phase) {
        case routeChecking:
            return i18n::T("update.route.checking");
        case routeAvailable:
            return i18n::Tf("update.route.found", version);
        case routeUpToDate:
            return i18n::T("update.route.uptodate");
        case routeFailed:
            return i18n::T("update.route.failed");
        case routeCancelled:
            return i18n::T("update.route.cancelled");
        case routeStale:
            return i18n::T("update.route.stale");
        default:
            return {};
    }
}

std::string SummaryHint(const CheckState* state, const std::string& appName, const std::string& appVersion) {
    if (state != nullptr && state->BothDone() && state->officialPhase == routeUpToDate &&
        state->domesticPhase == routeUpToDate) {
        return i18n::Tf("update.uptodate.msg", appName, appVersion);
    }
    return i18n::T("update.check.hint");
}

ButtonLook InstallButtonLook(RoutePhase phase) {
    switch (phase) {
        case routeAvailable:
            return {true, true};
        case routeChecking:
            return {true, false};
        default:
            return {false, false};
    }
}

bool DismissIsPrimary(const CheckState* state) {
    return state != nullptr && state->BothDone() && state->officialPhase == routeUpToDate &&
           state->domesticPhase == routeUpToDate;
}

}  // namespace vantrel::updater
