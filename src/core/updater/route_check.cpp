#include "core/updater/route_check.h"

namespace vantrel::updater {

RouteResult CheckRoute(Facility& facility, RouteLock& lock, const CheckContext& ctx, Route route,
                       const std::function<FeedPtr()>& mirrorFeed) {
    if (!lock.Acquire(ctx.Token())) return {ctx.Err(), std::nullopt};
    RouteResult out;
    FeedPtr feed;
    if (route == Route::Domestic) {
        feed = mirrorFeed ? mirrorFeed() : nullptr;
        if (!feed) {
            lock.Release();
            return {Error("no mirror feed was configured"), std::nullopt};
        }
    }
    facility.SetSource(feed);
    Result<std::optional<Manifest>> r = facility.Check(ctx);
    if (route == Route::Domestic) facility.SetSource(nullptr);
    lock.Release();
    out.err = r.error;
    if (!r.error && r.value) out.version = r.value->version;
    return out;
}

}  // namespace vantrel::updater
