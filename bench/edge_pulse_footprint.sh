#!/usr/bin/env bash
# What the Edge Pulse strip costs at idle: Vantrel with the strip off and on, side by side,
# each measured under Xvfb with a tray host by ../shared/tools/idle-footprint.sh (RSS, CPU
# per idle minute, wake-ups per second). In Focus the strip breathes; in a Break (what a
# screen locked for 10 s turns into, BREAK rows) it should cost nothing. With xcompmgr on
# the PATH the strip is also measured under that compositing manager, where its breathing
# is the window's own opacity instead of a repaint.
# Usage: bench/edge_pulse_footprint.sh [PATH_TO_VANTREL]  (default: the bench build, Release,
# built first). SETTLE_SECONDS (20) and WINDOW_SECONDS (60) set each run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TOOL="${VANTREL_FOOTPRINT_TOOL:-$ROOT/../shared/tools/idle-footprint.sh}"
APP="${1:-}"
if [ -z "$APP" ]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "${VANTREL_JOBS:-2}" --target vantrel >/dev/null
    APP="$ROOT/build/bench/src/app/vantrel"
fi
source "$ROOT/tests/e2e/checks.sh"
SEEDS="$(mktemp -d)"
trap 'rm -rf "$SEEDS"' EXIT

# seed NAME STRIP BREAK: a home whose config has shown the first-start window, with the
# strip on or off, and with a day in a Break begun at the measurement's start or none.
seed() {
    mkdir -p "$SEEDS/$1/.config/vantrel"
    printf 'tray_hint_shown = true\n\n[edge_pulse]\nenabled = %s\n' "$2" >"$SEEDS/$1/.config/vantrel/config.toml"
    [ "$3" = 1 ] && segment_state 1 0 >"$SEEDS/$1/.config/vantrel/state.toml"
    return 0
}
measure() {
    local name="$1"
    shift
    SEED_DIR="$SEEDS/$name" bash "$TOOL" "$name" "${SETTLE_SECONDS:-20}" "${WINDOW_SECONDS:-60}" -- "$@" | tail -n 1
}
field() { echo "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
row() {
    printf '%-34s %5s %9s %13s %11s\n' "$1" "$(field "$2" alive)" "$(field "$2" rss_kib)" \
        "$(field "$2" cpu_ms_per_min)" "$(field "$2" wakeups_per_s)"
}

seed focus-off false 0
seed focus-on true 0
seed break-off false 1
seed break-on true 1
printf '%-34s %5s %9s %13s %11s\n' run alive rss_kib cpu_ms_per_min wakeups_per_s
row "Focus, strip off" "$(measure focus-off "$APP")"
row "Focus, strip on" "$(measure focus-on "$APP")"
if command -v xcompmgr >/dev/null; then
    # Started apart from the program (its parent exits), so that it is not measured with it.
    seed focus-on-composited true 0
    row "Focus, strip on, xcompmgr" "$(measure focus-on-composited bash -c \
        '(xcompmgr >/dev/null 2>&1 &); sleep 0.5; exec "$0"' "$APP")"
fi
row "Break, strip off" "$(measure break-off "$APP")"
row "Break, strip on" "$(measure break-on "$APP")"
