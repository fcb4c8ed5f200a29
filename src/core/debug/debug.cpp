/*
 * Reads the debug switch from the VANTREL_DEBUG environment variable on each call. A process-wide
 * edge-pulse percent override is held in an atomic, where -1 means no override.
 */
#include "core/debug/debug.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "core/text/trim_space.h"

namespace vantrel::debug {
namespace {

std::atomic<int> edgePulsePercent{-1};

}  // namespace

bool Enabled() {
    const char* raw = std::getenv("VANTREL_DEBUG");
    if (raw == nullptr) return false;
    std::string v = text::TrimSpace(raw);
    for (char& c : v) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // " On " and "TRUE" count as on. Any other text, such as "2", counts as off.
    return v == "1" || v == "on" || v == "yes" || v == "true";
}

void SetEdgePulsePercent(int percent) {
    // Negatives are stored as 0, so only Clear sets -1.
    edgePulsePercent.store(percent < 0 ? 0 : percent);
}

void ClearEdgePulsePercent() {
    edgePulsePercent.store(-1);
}

int EdgePulsePercent() {
    return edgePulsePercent.load();
}

std::optional<double> EdgePulseRatio() {
    int p = edgePulsePercent.load();
    if (p < 0) return std::nullopt;
    // There is no upper bound: 150 gives 1.5.
    return p / 100.0;
}

}  // namespace vantrel::debug
