#!/usr/bin/env bash
# Wake-ups of a settled Vantrel while someone types and moves the mouse on its display, beside
# the same length of time with nobody touching anything, and the same for the floor under it
# (bench/tray_floor.cpp, a bare Qt Widgets tray program). Natural breaks watch the X server's
# idle time through alarms, so they add nothing to either: what remains per key press is the
# toolkit's own keyboard-state traffic, which the floor has too. Under Xvfb with a tray host.
# Usage: bench/idle_typing.sh [PATH_TO_VANTREL PATH_TO_FLOOR] (default: the bench build,
# Release, built first). IDLE_AFTER ('5m0s') is the setting under test ('0s': off);
# SETTLE_SECONDS (10) and WINDOW_SECONDS (30) set the run; TYPE_ARGS the xdotool commands of
# one round, ten rounds a second (default: a key and a pointer move).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
APP="${1:-}" FLOOR="${2:-}"
if [ -z "$APP" ]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "${VANTREL_JOBS:-2}" --target vantrel vantrel_tray_floor >/dev/null
    APP="$ROOT/build/bench/src/app/vantrel" FLOOR="$ROOT/build/bench/bench/vantrel_tray_floor"
fi
source "$ROOT/scripts/lib/display.sh"
HOME_DIR="$(mktemp -d)"
PID=""
finish() {
    if [ -n "$PID" ]; then kill "$PID" 2>/dev/null; wait "$PID" 2>/dev/null || true; fi
    stop_desktop
    rm -rf "$HOME_DIR"
}
trap finish EXIT
start_desktop 1280x800 >/dev/null
# The first xdotool run on a fresh server changes its keymap, which every client hears once:
# done before any program starts.
xdotool key a
mkdir -p "$HOME_DIR/.config/vantrel" "$HOME_DIR/run"
chmod 700 "$HOME_DIR/run"
printf "tray_hint_shown = true\n\n[away]\nidle_after = '%s'\n" "${IDLE_AFTER:-5m0s}" >"$HOME_DIR/.config/vantrel/config.toml"
window="${WINDOW_SECONDS:-30}"

# Context switches (voluntary and not) of all the program's threads.
switches() {
    local c=0 task v
    for task in /proc/"$PID"/task/*; do
        v=$(awk '/^voluntary_ctxt_switches/ { a = $2 } /^nonvoluntary_ctxt_switches/ { b = $2 } END { print a + b }' \
            "$task/status" 2>/dev/null)
        c=$((c + ${v:-0}))
    done
    echo "$c"
}
# per_second COMMAND...: wake-ups per second while COMMAND runs for the window.
per_second() {
    local c0 c1
    c0=$(switches)
    "$@"
    c1=$(switches)
    echo "$c0 $c1 $window" | awk '{ printf "%.2f", ($2 - $1) / $3 }'
}
typing() {
    local i end=$((SECONDS + window))
    for ((i = 0; SECONDS < end; i++)); do
        # shellcheck disable=SC2086 # the commands of one round, split as written
        xdotool ${TYPE_ARGS:-key a mousemove $((100 + i % 200)) $((100 + i % 150))}
        sleep 0.1
    done
}
# measure NAME PROGRAM: one line of figures for the program, settled first.
measure() {
    HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config" XDG_RUNTIME_DIR="$HOME_DIR/run" "$2" >/dev/null 2>&1 &
    PID=$!
    sleep "${SETTLE_SECONDS:-10}"
    local quiet typed
    quiet=$(per_second sleep "$window")
    typed=$(per_second typing)
    kill -0 "$PID" 2>/dev/null || { echo "$1 ended during the run" >&2; exit 1; }
    kill "$PID"
    wait "$PID" 2>/dev/null || true
    PID=""
    printf '%-22s %18s %18s\n' "$1" "$quiet" "$typed"
}
echo "idle_after = '${IDLE_AFTER:-5m0s}'"
printf '%-22s %18s %18s\n' program "wake-ups/s idle" "wake-ups/s typing"
measure vantrel "$APP"
measure "floor (Qt tray alone)" "$FLOOR"
