// One route's check (official or domestic mirror), run on the route's own task.
#pragma once

#include <functional>

#include "core/updater/check_context.h"
#include "core/updater/facility.h"
#include "core/updater/route_lock.h"
#include "core/updater/route_state.h"

namespace vantrel::updater {

// Takes the lock (or gives up when the context ends first), points the facility at the
// route's feed (the default for the official route, mirrorFeed() for the domestic one),
// checks, puts the source back to the default and lets the lock go.
RouteResult CheckRoute(Facility& facility, RouteLock& lock, const CheckContext& ctx, Route route,
                       const std::function<FeedPtr()>& mirrorFeed);

}  // namespace vantrel::updater
