#!/usr/bin/env bash
# An idle hour, watched: two builds of Vantrel side by side, each alone on a virtual display
# with a tray host and a session bus whose notification server records what it is sent,
# both started from the same fresh day at the same moment. Every second the script notes
# each program's state.toml as it changes and the reminders that arrive; every ten seconds
# it takes the docked icon's pixels. At the end it says whether the two showed the same ring,
# sent the same reminders and saved the same states (times counted from each start), and
# the longest gap between two saves of each.
# Usage: bench/idle_hour_compare.sh BEFORE_VANTREL AFTER_VANTREL NOTIFICATION_SERVER [MINUTES]
# (the server: build/dev/tests/fake_notification_server). MINUTES defaults to 60; the
# default configuration reminds at 30 min and again every 10 min. FOCUS_AGO=SECONDS starts
# both from a day in a Focus segment begun that long ago (1790: the target passes at once).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BEFORE="$1" AFTER="$2" SERVER="$3" MINUTES="${4:-60}"
source "$ROOT/scripts/lib/display.sh"
source "$ROOT/tests/e2e/checks.sh"

WORK="$(mktemp -d)"
PIDS=()
DESKTOPS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for DESKTOP_PIDS in "${DESKTOPS[@]}"; do
        read -r -a DESKTOP_PIDS <<<"$DESKTOP_PIDS"
        stop_desktop
    done
    echo "records kept in $WORK"
}
trap cleanup EXIT
unset XDG_CONFIG_HOME

# prepare NAME: a desktop, a recording notification server and a home of its own.
prepare() {
    local name="$1" dir="$WORK/$1"
    mkdir -p "$dir/home/.config/vantrel" "$dir/states" "$dir/icons"
    mkdir -m 700 "$dir/run"
    printf 'tray_hint_shown = true\nauto_start = false\nlanguage = "en_US"\n' \
        >"$dir/home/.config/vantrel/config.toml"
    [ -n "${FOCUS_AGO:-}" ] && cp "$WORK/seed.toml" "$dir/home/.config/vantrel/state.toml"
    DESKTOP_PIDS=()
    start_desktop >/dev/null
    DESKTOPS+=("${DESKTOP_PIDS[*]}")
    echo "$DISPLAY" >"$dir/display"
    echo "$DBUS_SESSION_BUS_ADDRESS" >"$dir/bus"
    : >"$dir/notifications.txt"
    "$SERVER" "$dir/notifications.txt" >"$dir/server.out" 2>&1 &
    PIDS+=($!)
}
# launch NAME PROGRAM
launch() {
    local dir="$WORK/$1"
    DISPLAY="$(cat "$dir/display")" DBUS_SESSION_BUS_ADDRESS="$(cat "$dir/bus")" \
        HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" LANG=C.UTF-8 LC_ALL= \
        "$2" >"$dir/app.log" 2>&1 &
    PIDS+=($!)
    date +%s.%N >"$dir/started"
}
# The docked icon's own window on NAME's display.
icon_window() {
    DISPLAY="$(cat "$WORK/$1/display")" xwininfo -root -tree |
        awk '/"panel"/{p=1;next} p && /[0-9]+x[0-9]+\+/ {n++; if (n == 2) {print $1; exit}}'
}

# One day for both, begun at the same instant.
[ -n "${FOCUS_AGO:-}" ] && focus_state "$FOCUS_AGO" >"$WORK/seed.toml"
prepare before
prepare after
sleep 1
launch before "$BEFORE"
launch after "$AFTER"
sleep 3
icon_before="$(icon_window before)" icon_after="$(icon_window after)"
[ -n "$icon_before" ] && [ -n "$icon_after" ] || { echo "an icon did not dock" >&2; exit 1; }

echo "watching for $MINUTES min"
end=$((SECONDS + MINUTES * 60))
tick=0
while [ "$SECONDS" -lt "$end" ]; do
    for name in before after; do
        dir="$WORK/$name"
        now=$(date +%s.%N)
        state="$dir/home/.config/vantrel/state.toml"
        if [ -f "$state" ] && ! cmp -s "$state" "$dir/last.toml"; then
            cp "$state" "$dir/last.toml"
            cp "$state" "$dir/states/$now.toml"
        fi
        echo "$now $(grep -c . "$dir/notifications.txt")" >>"$dir/notification-counts.txt"
    done
    # Half a second into the programs' second, when neither is drawing.
    if [ $((tick % 10)) -eq 0 ]; then
        DISPLAY="$(cat "$WORK/before/display")" import -window "$icon_before" "rgba:$WORK/before/icons/$tick.raw" 2>/dev/null || true
        DISPLAY="$(cat "$WORK/after/display")" import -window "$icon_after" "rgba:$WORK/after/icons/$tick.raw" 2>/dev/null || true
    fi
    tick=$((tick + 1))
    # On to the middle of the programs' next second: both step at whole seconds from their start.
    sleep "$(awk -v s="$(cat "$WORK/after/started")" -v n="$(date +%s.%N)" \
        'BEGIN { d = n - s; w = int(d - 0.5) + 1.5 - d; if (w < 0.2) w += 1; printf "%.3f", w }')"
done

python3 - "$WORK" <<'PY'
import glob, os, re, sys
work = sys.argv[1]
instant = re.compile(r"'(\d{4}-\d\d-\d\dT[^']+)'")

def seconds(text):
    from datetime import datetime
    return datetime.fromisoformat(text.replace("Z", "+00:00")).timestamp()

def record(name):
    d = os.path.join(work, name)
    start = float(open(os.path.join(d, "started")).read())
    states = []
    for path in sorted(glob.glob(os.path.join(d, "states", "*.toml")), key=lambda p: float(os.path.basename(p)[:-5])):
        text = open(path).read()
        # Instants as whole seconds after the program's start; the last alive moment apart.
        alive = re.search(r"^last_alive_at = '([^']*)'", text, re.M)
        body = re.sub(r"^last_alive_at = .*$", "", text, flags=re.M)
        body = instant.sub(lambda m: "'+%ds'" % round(seconds(m.group(1)) - start), body)
        states.append((float(os.path.basename(path)[:-5]) - start, body, alive.group(1) if alive and alive.group(1) else None))
    counts = [line.split() for line in open(os.path.join(d, "notification-counts.txt"))]
    reminders, last = [], 0
    for t, n in counts:
        if int(n) > last:
            reminders.append(round(float(t) - start))
            last = int(n)
    icons = {int(os.path.basename(p)[:-4]): open(p, "rb").read() for p in glob.glob(os.path.join(d, "icons", "*.raw"))}
    return states, reminders, icons, start

b_states, b_rem, b_icons, _ = record("before")
a_states, a_rem, a_icons, _ = record("after")

def changes(states):
    out = []
    for _, body, _ in states:
        if not out or out[-1] != body:
            out.append(body)
    return out

def gaps(states):
    times = sorted(seconds(a) for _, _, a in states if a)
    return max((b - a for a, b in zip(times, times[1:])), default=0)

same_states = changes(b_states) == changes(a_states)
same_rem = len(b_rem) == len(a_rem) and all(abs(x - y) <= 1 for x, y in zip(b_rem, a_rem))
shared = sorted(set(b_icons) & set(a_icons))
differing = [t for t in shared if b_icons[t] != a_icons[t]]
print("saved states (all but the alive moment): %d before, %d after, %s" % (
    len(changes(b_states)), len(changes(a_states)), "the same" if same_states else "DIFFERENT"))
print("reminders at (s after start): before %s, after %s: %s" % (b_rem, a_rem, "the same" if same_rem else "DIFFERENT"))
print("icon samples: %d compared, %d differ%s" % (len(shared), len(differing), (" at " + str(differing[:10])) if differing else ""))
print("longest gap between two alive moments saved: before %.0f s, after %.0f s" % (gaps(b_states), gaps(a_states)))
sys.exit(0 if same_states and same_rem and not differing else 1)
PY
