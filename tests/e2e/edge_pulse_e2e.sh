#!/usr/bin/env bash
# The Edge Pulse strip on a real X display with a tray host: docked where config.toml says,
# widened under the pointer, dragged across to the other edge (the place is saved and the
# strip springs to the edge), and hidden through its own menu.
# Usage: edge_pulse_e2e.sh PATH_TO_VANTREL [SCREENSHOT_DIR]
set -u
APP="$1"
SHOTS="${2:-}"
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
start_desktop 1920x1080 || exit 1
unset XDG_CONFIG_HOME
export LANG=C.UTF-8 LC_ALL= VANTREL_DEBUG=
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$HOME/.config/vantrel" && mkdir -m 700 "$XDG_RUNTIME_DIR"
CONFIG="$HOME/.config/vantrel/config.toml" STATE="$HOME/.config/vantrel/state.toml"
LOG="$WORK/app.log"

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
# (No system bus runs here: that the power events are not heard is expected.)
check "nothing went wrong on the way" bash -c "! grep -v 'power events:' '$LOG' | grep -qi 'error\|failed'"

[ "$FAILED" -eq 0 ] || sed 's/^/log: /' "$LOG"
echo "# $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
