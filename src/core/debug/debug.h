// The debug switch (VANTREL_DEBUG) and the edge-pulse percentage override that the
// settings window's debug controls set.
#pragma once

#include <optional>

namespace vantrel::debug {

// Read from the environment on every call, so a test or a shell can flip it at run time.
bool Enabled();

void SetEdgePulsePercent(int percent);  // negative values are stored as 0
void ClearEdgePulsePercent();
int EdgePulsePercent();                  // -1 when no override is set
std::optional<double> EdgePulseRatio();  // percent / 100, or nullopt

}  // namespace vantrel::debug
