#!/usr/bin/env bash
# The Edge Pulse strip on a real X display with a tray host: docked where config.toml says,
# breathing in its own painting, widened under the pointer, dragged across to the other edge
# (the place is saved and the strip springs to the edge), and hidden through its own menu;
# then, started again under a compositing manager, breathing on the window's own opacity.
# Usage: edge_pulse_e2e.sh PATH_TO_VANTREL [SCREENSHOT_DIR]
set -u
APP="$1"
SHOTS="${2:-}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
APP_PID="" COMPOSITOR_PID=""
end_at_exit APP_PID COMPOSITOR_PID
start_desktop 1920x1080 || exit 1
unset XDG_CONFIG_HOME
export LANG=C.UTF-8 LC_ALL= VANTREL_DEBUG=
new_home

strip() { xdotool search --onlyvisible --name '^Edge Pulse$' 2>/dev/null | head -1; }
strip_shown() { [ -n "$(strip)" ]; }
strip_hidden() { ! strip_shown; }
# strip_at X Y W H: the strip's window has exactly these bounds.
strip_at() {
    local id
    id=$(strip)
    [ -n "$id" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    [ "$X $Y $WIDTH $HEIGHT" = "$1 $2 $3 $4" ]
}
# strip_docked_at X Y: the strip's top-left corner, whatever its width.
strip_docked_at() {
    local id
    id=$(strip)
    [ -n "$id" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    [ "$X $Y" = "$1 $2" ]
}
# The strip window's _NET_WM_WINDOW_OPACITY, as a fraction with three decimals; nothing
# when it has none.
strip_opacity() {
    local id value
    id=$(strip)
    [ -n "$id" ] || return 1
    value=$(xprop -id "$id" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p')
    [ -n "$value" ] && awk -v v="$value" 'BEGIN { printf "%.3f\n", v / 4294967295 }'
}
no_window_opacity() { [ -z "$(strip_opacity)" ]; }
# breathing_on_window: two readings of the window's opacity, a little apart, both within
# the rising breath (0.68 to 0.80) and not the same.
breathing_on_window() {
    local a b
    a=$(strip_opacity) || return 1
    sleep 0.4
    b=$(strip_opacity) || return 1
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" != "$b" ] &&
        awk -v a="$a" -v b="$b" 'BEGIN { exit !(a >= 0.679 && a <= 0.801 && b >= 0.679 && b <= 0.801) }'
}
placed() { grep -qx "side = '$1'" "$CONFIG" && grep -qx "offset_y = $2" "$CONFIG"; }
shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1" 2>/dev/null && echo "screenshot: $SHOTS/$1"; }

cat >"$CONFIG" <<CONF
tray_hint_shown = true
auto_start = false

[edge_pulse]
enabled = true
side = 'right'
offset_y = 200
CONF
xdotool mousemove 900 700
"$APP" 2>"$LOG" &
APP_PID=$!
check "the strip appears" wait_for 15 strip_shown
check "docked 10 px wide at the right edge, 200 px down" wait_for 5 strip_at 1910 200 10 280
check "it is a utility window above the others" bash -c \
    "xprop -id $(strip) _NET_WM_WINDOW_TYPE _NET_WM_STATE | grep -q UTILITY &&
     xprop -id $(strip) _NET_WM_STATE | grep -q ABOVE"
check "with no compositing manager it paints its breathing: no window opacity" no_window_opacity

xdotool mousemove 1915 330
check "the pointer at the edge widens it to 56 px, growing to the left" wait_for 5 strip_at 1864 200 56 280
sleep 0.6
shot edge-pulse-expanded.png

# Dragged across the screen and dropped left of the middle, 50 px lower.
xdotool mousedown 1
for x in 1880 1700 1400 1100 800 600; do
    xdotool mousemove "$x" 380
    sleep 0.05
done
xdotool mouseup 1
check "the drop saves the left side and the new offset" wait_for 5 placed left 250
check "the strip springs to the left edge" wait_for 5 strip_docked_at 0 250
xdotool mousemove 900 700
check "with the pointer gone it narrows to 10 px" wait_for 5 strip_at 0 250 10 280
shot edge-pulse-left.png

# Its menu, from a right click; the last item hides it.
xdotool mousemove 5 400 click 3
sleep 0.5
xdotool key Up Return
check "Hide Edge Pulse switches it off in config.toml" wait_for 5 grep -qx "enabled = false" "$CONFIG"
check "and the strip goes away" wait_for 5 strip_hidden
check "the program is still running" kill -0 "$APP_PID"
kill "$APP_PID" && wait "$APP_PID" 2>/dev/null
APP_PID=""

# Under a compositing manager the breathing is the window's own opacity.
xcompmgr >/dev/null 2>&1 &
COMPOSITOR_PID=$!
sed -i 's/^enabled = false$/enabled = true/' "$CONFIG"
"$APP" 2>>"$LOG" &
APP_PID=$!
check "started again, the strip appears" wait_for 15 strip_shown
check "under xcompmgr it breathes on the window's opacity, between 0.68 and 0.80" wait_for 5 breathing_on_window
check "the program is still running" kill -0 "$APP_PID"
# (No system bus runs here: that the power events are not heard is expected.)
check "nothing went wrong on the way" bash -c "! grep -v 'power events:' '$LOG' | grep -qi 'error\|failed'"

[ "$FAILED" -eq 0 ] || sed 's/^/log: /' "$LOG"
echo "# $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
