#!/usr/bin/env bash
# Start-up: the time from exec to the icon docked in the tray host, for Vantrel and for the
# bare Qt tray program under it (bench/tray_floor.cpp), the median of RUNS (5) starts each,
# on one virtual display with a tray host (trayer), watching the host's panel children
# (bench/dock_time.cpp). Usage: bench/start_to_tray.sh [PATH_TO_VANTREL PATH_TO_FLOOR]
# (default: the bench build, Release, built first; DOCK_TIME names the watcher).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/lib/display.sh"
APP="${1:-}" FLOOR="${2:-}"
DOCK_TIME="${DOCK_TIME:-$ROOT/build/bench/bench/vantrel_dock_time}"
RUNS="${RUNS:-5}"
if [ -z "$APP" ]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "${VANTREL_JOBS:-2}" --target vantrel vantrel_tray_floor vantrel_dock_time >/dev/null
    APP="$ROOT/build/bench/src/app/vantrel" FLOOR="$ROOT/build/bench/bench/vantrel_tray_floor"
fi
WORK="$(mktemp -d)"
trap 'stop_desktop; rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config/vantrel" && mkdir -m 700 "$XDG_RUNTIME_DIR"
echo "tray_hint_shown = true" >"$HOME/.config/vantrel/config.toml"
start_desktop >/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$APP" >/dev/null 2>&1 & # a first start fills the disk cache for both
sleep 2
kill $! && wait $! 2>/dev/null || true
until [ "$(tray_icon_count)" -eq 0 ]; do sleep 0.05; done

# Turn about, so that whatever else the machine does weighs on both alike.
app_times="" floor_times=""
for _ in $(seq 1 "$RUNS"); do
    app_times+="$("$DOCK_TIME" 1 "$APP") "
    floor_times+="$("$DOCK_TIME" 1 "$FLOOR") "
done
app_ms=$(echo "$app_times" | tr ' ' '\n' | grep . | median)
floor_ms=$(echo "$floor_times" | tr ' ' '\n' | grep . | median)
printf '%-22s %10s   %s\n' program median_ms "runs (ms)"
printf '%-22s %10s   %s\n' vantrel "$app_ms" "$app_times"
printf '%-22s %10s   %s\n' "floor (Qt tray alone)" "$floor_ms" "$floor_times"
printf '%-22s %10s\n' "vantrel / floor" "$(awk -v a="$app_ms" -v f="$floor_ms" 'BEGIN { printf "%.2fx", a / f }')"
