#!/usr/bin/env bash
# Memory over a week of use, in less than half an hour: Vantrel under libfaketime with its
# clocks (wall and monotonic) running SPEED times as fast (500), on a virtual display with a
# tray host, from a fresh Monday 08:00 through seven midnights. Nobody touches it, so each
# day is one long Focus segment: the ring fills, the reminders come every 10 min, the ring
# blinks each second past the target, the day rolls over at midnight. At every simulated
# noon the table gives RSS, the private memory (pages no other process maps) and PSS; PSS
# alone moves with what other programs map too (another Qt program halves the libraries'
# share). It ends with the growth of RSS and of private memory from the first noon to the
# last.
# Usage: bench/week_memory.sh [PATH_TO_VANTREL]  (default: the bench build, Release, built
# first). SPEED and DAYS (7) change the run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
APP="${1:-}" SPEED="${SPEED:-500}" DAYS="${DAYS:-7}"
if [ -z "$APP" ]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "${VANTREL_JOBS:-2}" --target vantrel >/dev/null
    APP="$ROOT/build/bench/src/app/vantrel"
fi
LIBFAKETIME="$(find /usr/lib /usr/lib64 -name libfaketimeMT.so.1 2>/dev/null | head -n 1)"
[ -n "$LIBFAKETIME" ] || { echo "libfaketime is not installed (Debian package faketime)" >&2; exit 1; }
source "$ROOT/scripts/lib/display.sh"

WORK="$(mktemp -d)"
APP_PID=""
trap '[ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null; stop_desktop; rm -rf "$WORK"' EXIT
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" TZ=UTC
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config/vantrel" && mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'tray_hint_shown = true\nauto_start = false\n' >"$HOME/.config/vantrel/config.toml"
start_desktop >/dev/null

# A Monday 08:00; the wall clock and the monotonic one both run SPEED times as fast.
monday="$(date -d 'next monday 08:00' '+%Y-%m-%d %H:%M:%S')"
LD_PRELOAD="$LIBFAKETIME" FAKETIME="@$monday x$SPEED" FAKETIME_NO_CACHE=1 "$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!

# real_seconds SIMULATED: how long SIMULATED seconds take here.
real_seconds() { awk -v s="$1" -v k="$SPEED" 'BEGIN { printf "%.3f", s / k }'; }
rollup() { awk -v k="$1" '$1 == k ":" { print $2 }' "/proc/$APP_PID/smaps_rollup"; }
private() { echo $(($(rollup Private_Clean) + $(rollup Private_Dirty))); }

printf '%-5s %-4s %9s %12s %9s\n' day date rss_kib private_kib pss_kib
sleep "$(real_seconds $((4 * 3600)))" # on to the first noon
first_rss="" first_private=""
for day in $(seq 1 "$DAYS"); do
    kill -0 "$APP_PID" 2>/dev/null || { echo "Vantrel ended on day $day" >&2; tail "$WORK/app.log" >&2; exit 1; }
    rss="$(rollup Rss)" priv="$(private)"
    printf '%-5s %-4s %9s %12s %9s\n' "$day" "$(date -d "$monday $(((day - 1) * 24 + 4)) hours" +%a)" \
        "$rss" "$priv" "$(rollup Pss)"
    first_rss="${first_rss:-$rss}" first_private="${first_private:-$priv}"
    [ "$day" -lt "$DAYS" ] && sleep "$(real_seconds 86400)"
done
growth() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+d KiB (%+.1f%%)", b - a, (b - a) * 100 / a }'; }
echo "from the first noon to the last: RSS $(growth "$first_rss" "$rss"), private $(growth "$first_private" "$priv")"
grep -iE "error|fail" "$WORK/app.log" | head -5 || true
