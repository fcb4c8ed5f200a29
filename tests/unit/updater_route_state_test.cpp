// The decisions of an update check over its two routes, row by row of its life: starting,
// each route's report, the end of the check, and what the window shows meanwhile.
#include <gtest/gtest.h>

#include "core/i18n/locale.h"
#include "core/updater/route_state.h"

namespace vantrel::updater {
namespace {

const RouteResult kFound{{}, "0.7.0"};
const RouteResult kNothing{{}, std::nullopt};
const RouteResult kFailed{Error("update manifest: HTTP 404"), std::nullopt};
const RouteResult kDeadline{Error("context deadline exceeded", ErrorCode::DeadlineExceeded), std::nullopt};
const RouteResult kCancelled{Error("context canceled", ErrorCode::Cancelled), std::nullopt};
const RouteResult kStale{
    Error("update feed out of date: it offers 0.6.6, 0.6.8 was offered before", ErrorCode::StaleFeed),
    std::nullopt};

CheckState running(bool userInitiated) {
    CheckState s;
    s.userInitiated = userInitiated;
    return s;
}

TEST(UpdateCheckBegin, StartsWhenNoneRunsAndOnlyAUserRequestIsAnsweredOtherwise) {
    CheckState finished = running(true);
    ApplyRouteResult(finished, Route::Official, kNothing);
    ApplyRouteResult(finished, Route::Domestic, kNothing);
    const CheckState underWay = running(false);

    struct Case {
        const char* row;
        bool enabled;
        bool user;
        const CheckState* current;
        BeginAction want;
    };
    const Case cases[] = {
        {"none, automatic, enabled", true, false, nullptr, BeginAction::Start},
        {"none, Check for Updates, enabled", true, true, nullptr, BeginAction::Start},
        {"none, Check for Updates, not enabled", false, true, nullptr, BeginAction::ShowUnavailable},
        {"finished, Check for Updates, not enabled", false, true, &finished, BeginAction::ShowUnavailable},
        {"none, automatic, not enabled", false, false, nullptr, BeginAction::Ignore},
        {"running, Check for Updates", true, true, &underWay, BeginAction::PresentRunning},
        {"running, automatic", true, false, &underWay, BeginAction::IgnoreRunning},
        {"finished, Check for Updates", true, true, &finished, BeginAction::Start},
        {"finished, automatic", true, false, &finished, BeginAction::Start},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideBegin(c.enabled, c.user, c.current), c.want) << c.row;
}

TEST(UpdateRouteResult, SetsThePhaseAndVersionAndMarksTheRouteDone) {
    struct Case {
        RouteResult result;
        RoutePhase phase;
        std::string version;
    };
    const Case cases[] = {
        {kFound, routeAvailable, "0.7.0"}, {kNothing, routeUpToDate, ""}, {kFailed, routeFailed, ""},
        {kDeadline, routeFailed, ""},  // running out of time is a failure, not a cancel
        {kCancelled, routeCancelled, ""},  {kStale, routeStale, ""},  // an older release than one seen:
                                                                      // neither up to date nor failed
    };
    for (const Case& c : cases) {
        for (Route route : {Route::Official, Route::Domestic}) {
            CheckState s = running(true);
            ApplyRouteResult(s, route, c.result);
            const Route other = route == Route::Official ? Route::Domestic : Route::Official;
            EXPECT_EQ(s.Phase(route), c.phase);
            EXPECT_EQ(s.Version(route), c.version);
            EXPECT_EQ(s.Phase(other), routeChecking) << "the other route is untouched";
            EXPECT_TRUE(route == Route::Official ? s.officialDone : s.domesticDone);
            EXPECT_FALSE(s.BothDone());
        }
    }
}

TEST(UpdateRouteResult, AnAutomaticCheckPresentsAsSoonAsARouteFindsAnUpdate) {
    EXPECT_TRUE(PresentOnResult(running(false), kFound));
    EXPECT_FALSE(PresentOnResult(running(true), kFound)) << "a user's check is on screen already";
    for (const RouteResult& r : {kNothing, kFailed, kCancelled, kStale})
        EXPECT_FALSE(PresentOnResult(running(false), r));
}

TEST(UpdateCheckEnd, FollowsBothRoutesOutcomes) {
    struct Case {
        const char* row;
        bool user;
        RouteResult official;
        RouteResult domestic;
        AfterResult want;
    };
    const Case cases[] = {
        {"update found (official), automatic", false, kFound, kFailed, AfterResult::Present},
        {"update found (mirror), user", true, kNothing, kFound, AfterResult::Present},
        {"update found on both", true, kFound, kFound, AfterResult::Present},
        {"none found, automatic, up to date", false, kNothing, kNothing, AfterResult::ReleaseAndDrop},
        {"none found, automatic, both failed", false, kFailed, kDeadline, AfterResult::ReleaseAndDrop},
        {"both failed, user", true, kFailed, kDeadline, AfterResult::ReleaseDropAndFail},
        {"both up to date, user", true, kNothing, kNothing, AfterResult::ReleaseAndShowStatuses},
        {"one failed, user", true, kFailed, kNothing, AfterResult::ReleaseAndShowStatuses},
        {"one cancelled, one failed, user", true, kCancelled, kFailed, AfterResult::ReleaseAndShowStatuses},
        // A stale feed is told in its row: the window stays, with no failure dialog over it.
        {"both stale, user", true, kStale, kStale, AfterResult::ReleaseAndShowStatuses},
        {"one stale, one failed, user", true, kStale, kFailed, AfterResult::ReleaseAndShowStatuses},
        {"one stale, one up to date, user", true, kNothing, kStale, AfterResult::ReleaseAndShowStatuses},
        {"one stale, one found, automatic", false, kStale, kFound, AfterResult::Present},
        {"both stale, automatic", false, kStale, kStale, AfterResult::ReleaseAndDrop},
    };
    for (const Case& c : cases) {
        CheckState s = running(c.user);
        ApplyRouteResult(s, Route::Official, c.official);
        EXPECT_EQ(EvaluateAfterResult(s), AfterResult::Refresh) << c.row << ": one route still running";
        ApplyRouteResult(s, Route::Domestic, c.domestic);
        EXPECT_EQ(EvaluateAfterResult(s), c.want) << c.row;
    }
}

TEST(UpdateCheckWindowTexts, TitleSummaryStatusesAndButtonsFollowThePhases) {
    i18n::SetLocale(i18n::Locale::EnUS);
    EXPECT_EQ(TitleKey(nullptr), "update.check.title");
    CheckState s = running(true);
    EXPECT_EQ(TitleKey(&s), "update.check.title");
    EXPECT_EQ(SummaryHint(&s, "Vantrel", "0.6.5"), "Checking official and China mainland mirror feeds.");
    EXPECT_FALSE(DismissIsPrimary(&s));

    ApplyRouteResult(s, Route::Official, kNothing);
    ApplyRouteResult(s, Route::Domestic, kNothing);
    EXPECT_EQ(SummaryHint(&s, "Vantrel", "0.6.5"), "Vantrel 0.6.5 is already the newest version.");
    EXPECT_TRUE(DismissIsPrimary(&s));

    ApplyRouteResult(s, Route::Domestic, kFound);
    EXPECT_EQ(TitleKey(&s), "update.choose.title");
    EXPECT_EQ(SummaryHint(&s, "Vantrel", "0.6.5"), "Checking official and China mainland mirror feeds.");
    EXPECT_FALSE(DismissIsPrimary(&s));

    EXPECT_EQ(RouteStatusLabel(routeChecking, ""), "Checking…");
    EXPECT_EQ(RouteStatusLabel(routeAvailable, "0.7.0"), "Version 0.7.0 available");
    EXPECT_EQ(RouteStatusLabel(routeUpToDate, ""), "Up to date");
    EXPECT_EQ(RouteStatusLabel(routeFailed, ""), "Couldn't check");
    EXPECT_EQ(RouteStatusLabel(routeCancelled, ""), "Cancelled");
    EXPECT_EQ(RouteStatusLabel(routeStale, ""), "Feed out of date");
    EXPECT_EQ(RouteStatusLabel(6, ""), "");
    EXPECT_EQ(RouteStatusLabel(-1, ""), "");

    EXPECT_EQ(InstallButtonLook(routeAvailable), (ButtonLook{true, true}));
    EXPECT_EQ(InstallButtonLook(routeChecking), (ButtonLook{true, false}));
    for (RoutePhase later : {routeUpToDate, routeFailed, routeCancelled, routeStale})
        EXPECT_EQ(InstallButtonLook(later), (ButtonLook{false, false}));
}

TEST(UpdateCheckWindowTexts, StaleOrFailedFeedsNeverReadAsTheNewestVersion) {
    i18n::SetLocale(i18n::Locale::EnUS);
    const std::pair<RouteResult, RouteResult> outcomes[] = {
        {kStale, kStale}, {kStale, kFailed}, {kNothing, kStale}, {kStale, kNothing}};
    for (const auto& [official, domestic] : outcomes) {
        CheckState s = running(true);
        ApplyRouteResult(s, Route::Official, official);
        ApplyRouteResult(s, Route::Domestic, domestic);
        EXPECT_EQ(SummaryHint(&s, "Vantrel", "0.6.5"), "Checking official and China mainland mirror feeds.");
        EXPECT_FALSE(DismissIsPrimary(&s));
        EXPECT_EQ(TitleKey(&s), "update.check.title");
    }
    i18n::SetLocale(i18n::Locale::ZhCN);
    EXPECT_EQ(RouteStatusLabel(routeStale, ""), "更新源已过时");
    i18n::SetLocale(i18n::Locale::EnUS);
}

}  // namespace
}  // namespace vantrel::updater
