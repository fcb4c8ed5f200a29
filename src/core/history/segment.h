// The history keeps the tracker's own segments (core/timer/snapshot.h), each with whether the
// program began it and whether it was still running when written.
#pragma once

#include "core/timer/snapshot.h"

namespace vantrel::history {

using timer::Segment;

}  // namespace vantrel::history
