// The tray ring's colours: one set for Focus, one for Break.
#pragma once

#include "core/palette/rgba.h"
#include "core/timer/snapshot.h"

namespace vantrel::icon {

struct TrayColors {
    Rgba Track;  // the ring behind the arc, slightly see-through
    Rgba Arc;    // progress
    Rgba Glyph;  // centre mark
    bool operator==(const TrayColors&) const = default;
};

// The Break set for ModeBreak; the Focus set for every other value, including modes read
// from a newer file that this version does not know.
TrayColors trayColors(timer::Mode mode);

}  // namespace vantrel::icon
