#!/usr/bin/env bash
# On an XEmbed tray (trayer here) the program learns from the icon's own window what it
# would otherwise wake to ask the X server. The tray tooltip counts seconds, yet is made
# only when the pointer rests on the icon: two hovers a few seconds apart must each show
# the running time of that moment. And the icon is drawn again as soon as the host gives it
# another size, not at the next step.
# Usage: tray_tooltip_e2e.sh PATH_TO_VANTREL
set -u
APP="$1"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
APP_PID=""
end_at_exit APP_PID
new_home
export LANG=C.UTF-8 LC_ALL= VANTREL_DEBUG=1
unset XDG_CONFIG_HOME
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

# The docked icon's own window, inside the host's socket.
icon_window() {
    xwininfo -root -tree | awk '/"panel"/{p=1;next} p && /[0-9]+x[0-9]+\+/ {n++; if (n == 2) {print $1; exit}}'
}
drawn_at() { grep -q "tray icon: drawn at $1 px" "$LOG"; }
segment_state 1 100 >"$STATE" # a Break: nothing else wakes the program for 30 s
"$APP" >"$LOG" 2>&1 &
APP_PID=$!
check "in a Break the icon docks again" wait_for 20 icons_are 1
check "it is drawn at the host's 28 px" wait_for 10 drawn_at 28
sleep 1
xdotool windowsize "$(icon_window)" 40 40
check "given 40 px by the host, it is drawn at 40 px at once" wait_for 3 drawn_at 40

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
finish
