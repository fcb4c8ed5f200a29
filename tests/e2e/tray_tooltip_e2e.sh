#!/usr/bin/env bash
# The tray tooltip counts seconds, yet the program does not wake each second to keep it
# current: on an XEmbed tray (trayer here) it is made when the pointer rests on the icon.
# Two hovers a few seconds apart must each show the running time of that moment.
# Usage: tray_tooltip_e2e.sh PATH_TO_VANTREL
set -u
APP="$1"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/lib/display.sh"
source "$ROOT/tests/e2e/checks.sh"

WORK="$(mktemp -d)"
APP_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    stop_desktop
    rm -rf "$WORK"
}
trap cleanup EXIT

export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" LANG=C.UTF-8 LC_ALL= VANTREL_DEBUG=1
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config/vantrel" && mkdir -m 700 "$XDG_RUNTIME_DIR"
CONFIG="$HOME/.config/vantrel/config.toml" STATE="$HOME/.config/vantrel/state.toml"
LOG="$WORK/app.log"
start_desktop || exit 1

printf 'tray_hint_shown = true\nauto_start = false\nlanguage = "en_US"\n' >"$CONFIG"
focus_state 100 >"$STATE"

# The docked icon's top-left corner, as "X Y".
icon_corner() {
    xwininfo -root -tree | awk '/"panel"/{p=1;next} p && /[0-9]+x[0-9]+\+/ {print; exit}' |
        grep -oE '\+-?[0-9]+\+-?[0-9]+ *$' | tail -1 | awk -F+ '{print $2, $3}'
}
# tooltips_made N: the program made at least N tooltips of a Focus segment.
tooltips_made() { [ "$(grep -c 'tray tooltip: Focus · ' "$LOG" 2>/dev/null)" -ge "$1" ]; }
# The running time in the last of them, in seconds ("01:41" or "01:01:41").
last_tip_seconds() {
    grep -o 'tray tooltip: Focus · [0-9:]*' "$LOG" | tail -1 | awk '{print $NF}' |
        awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }'
}
# hover N: rests the pointer on the icon until the Nth tooltip is made.
hover() {
    local x y
    read -r x y <<<"$(icon_corner)"
    xdotool mousemove 5 5
    sleep 0.3
    xdotool mousemove $((x + 6)) $((y + 6))
    sleep 0.2
    xdotool mousemove $((x + 8)) $((y + 8))
    wait_for 8 tooltips_made "$1"
}

"$APP" >"$LOG" 2>&1 &
APP_PID=$!
check "the icon docks" wait_for 20 icons_are 1

check "resting on the icon makes its tooltip" hover 1
first=$(last_tip_seconds)
check "it shows the Focus segment's running time (about 100 s): ${first:-none}" \
    test "${first:-0}" -ge 100 -a "${first:-0}" -le 140
sleep 3
check "resting on it again makes the tooltip again" hover 2
second=$(last_tip_seconds)
check "it shows the time of that moment, seconds later: ${first:-none} then ${second:-none}" \
    test "${second:-0}" -ge $((${first:-0} + 3))

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
finish
