#!/usr/bin/env bash
# Idle footprint of a settled Vantrel beside the floor under it, a bare Qt Widgets tray
# program (bench/tray_floor.cpp), alone and with a plain one-second timer, each measured
# under Xvfb with a tray host by ../shared/tools/idle-footprint.sh: RSS, PSS, CPU per idle
# minute and wake-ups per second, then Vantrel's figures over the floor's.
# Usage: bench/idle_footprint.sh [PATH_TO_VANTREL PATH_TO_FLOOR]  (default: the bench build,
# Release, built first). SETTLE_SECONDS (10) and WINDOW_SECONDS (60) set the run.
# The home directory is seeded with a config that has already shown the first-start
# window, as on every start after the first one; with BREAK=1 also with a day in a Break
# (begun at the measurement's start), else the day begins in Focus.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TOOL="${VANTREL_FOOTPRINT_TOOL:-$ROOT/../shared/tools/idle-footprint.sh}"
APP="${1:-}" FLOOR="${2:-}"
if [ -z "$APP" ]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "${VANTREL_JOBS:-2}" --target vantrel vantrel_tray_floor >/dev/null
    APP="$ROOT/build/bench/src/app/vantrel" FLOOR="$ROOT/build/bench/bench/vantrel_tray_floor"
fi
SEED="$(mktemp -d)"
trap 'rm -rf "$SEED"' EXIT
mkdir -p "$SEED/.config/vantrel"
echo "tray_hint_shown = true" >"$SEED/.config/vantrel/config.toml"
if [ "${BREAK:-0}" = 1 ]; then
    source "$ROOT/tests/e2e/checks.sh"
    segment_state 1 0 >"$SEED/.config/vantrel/state.toml"
fi

measure() {
    local name="$1"
    shift
    SEED_DIR="$SEED" bash "$TOOL" "$name" "${SETTLE_SECONDS:-10}" "${WINDOW_SECONDS:-60}" -- "$@" | tail -n 1
}
vantrel=$(measure vantrel "$APP")
floor=$(measure floor "$FLOOR")
ticking=$(measure floor+1s "$FLOOR" --tick)

# field LINE KEY: a key=value figure of the tool's line.
field() { echo "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
row() {
    printf '%-22s %5s %9s %9s %13s %11s\n' "$1" "$(field "$2" alive)" "$(field "$2" rss_kib)" \
        "$(field "$2" pss_kib)" "$(field "$2" cpu_ms_per_min)" "$(field "$2" wakeups_per_s)"
}
ratio() { echo "$(field "$vantrel" "$1") $(field "$floor" "$1")" | awk '{ if ($2 > 0) printf "%.2fx", $1 / $2; else print "-" }'; }
printf '%-22s %5s %9s %9s %13s %11s\n' program alive rss_kib pss_kib cpu_ms_per_min wakeups_per_s
row "vantrel" "$vantrel"
row "floor (Qt tray alone)" "$floor"
row "floor + 1 s timer" "$ticking"
printf '%-22s %5s %9s %9s %13s %11s\n' "vantrel / floor" "" "$(ratio rss_kib)" "$(ratio pss_kib)" \
    "$(ratio cpu_ms_per_min)" "$(ratio wakeups_per_s)"
