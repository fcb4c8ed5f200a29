#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own whose one screen xrandr splits into
# two monitors side by side, "left" (800x600) and "right" (1024x768), which Qt sees as two
# screens; a window manager (openbox) places and stacks the windows as on a desktop.
# Usage: two_monitors.sh PROGRAM [ARGS...]
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/lib/display.sh"
trap stop_desktop EXIT
start_display 1824x768 || exit 1
# The window manager first: the X server forgets the monitors when its last client leaves,
# and the window manager stays connected throughout.
start_window_manager || exit 1
# The left monitor takes over the screen's own output; the right one is virtual.
xrandr --setmonitor left 800/200x600/150+0+0 screen >/dev/null &&
    xrandr --setmonitor right 1024/270x768/200+800+0 none >/dev/null || {
    echo "xrandr could not split the display into two monitors" >&2
    exit 1
}
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || {
    echo "the display is not split into two monitors:" >&2
    xrandr --listmonitors >&2
    exit 1
}
QT_QPA_PLATFORM=xcb "$@"
