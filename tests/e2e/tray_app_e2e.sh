#!/usr/bin/env bash
# The whole application as a user meets it: a virtual display with a real tray host, a
# private session bus and a fresh home directory. Usage: tray_app_e2e.sh PATH_TO_VANTREL
set -u
APP="$1"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
APP_PID=""
end_at_exit APP_PID
# A home with nothing in it: the first start makes the settings folder.
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
unset XDG_CONFIG_HOME VANTREL_DEBUG
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
CONFIG="$HOME/.config/vantrel/config.toml"
STATE="$HOME/.config/vantrel/state.toml"
start_desktop || exit 1

in_break() { grep -q '^mode = 1$' "$STATE" 2>/dev/null; }
# Opens the tray icon's menu with a right click on the docked icon.
open_tray_menu() {
    click_tray_icon 3
    sleep 0.8
}

echo "# first start"
"$APP" 2>"$WORK/first.log" &
APP_PID=$!
check "the first start stores tray_hint_shown = true after showing the settings window" wait_for 15 hint_stored
check "config.toml holds the defaults" grep -q "^work_target = '30m0s'$" "$CONFIG"
check "state.toml is written" wait_for 5 test -s "$STATE"
check "the settings window is shown on the first start" wait_for 5 settings_visible
# Placed next to the tray icon (trayer sits at the bottom right), also when the icon docked
# only after the window first showed.
settings_by_tray() {
    local w icon ix iy wx wy ww wh
    w=$(xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null | head -n 1)
    [ -n "$w" ] || return 1
    icon=$(xwininfo -root -tree | awk '/"panel"/{p=1;next} p && /[0-9]+x[0-9]+\+/ {print; exit}' |
        grep -oE '\+-?[0-9]+\+-?[0-9]+ *$' | tail -1)
    ix=$(echo "$icon" | awk -F+ '{print $2}') iy=$(echo "$icon" | awk -F+ '{print $3}')
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/w_/')"
    wx=$w_X wy=$w_Y ww=$w_WIDTH wh=$w_HEIGHT
    [ -n "$ix" ] && [ $((ix - (wx + ww))) -lt 120 ] && [ $((wx + ww - ix)) -lt $((ww + 60)) ] &&
        [ $((iy - (wy + wh))) -lt 120 ] && [ "$iy" -ge "$wy" ]
}
check "the settings window sits next to the tray icon" wait_for 5 settings_by_tray
check "the settings window's native title is exactly \"Vantrel\"" native_title_is Vantrel
check "exactly one icon is docked in the tray" wait_for 10 icons_are 1

echo "# second start"
check "Escape hides the settings window" hide_settings
timeout 20 "$APP" 2>"$WORK/second.log"
check "a second start exits with code 0" test $? -eq 0
check "the second start raises the first copy's settings window" wait_for 5 settings_visible
check "no second icon appears" icons_are 1

echo "# tray menu"
hide_settings
open_tray_menu
# Rows: About, Check for Updates, the Focus/Break toggle.
# A popup that opened late would miss the keys; a person would just try again, and so do we.
start_break() {
    local try
    for try in 1 2 3; do
        [ "$try" -gt 1 ] && open_tray_menu
        xdotool key Down Down Down Return
        wait_for 5 in_break && return 0
        xdotool key Escape Escape
    done
    return 1
}
check "Start Break from the tray menu records a Break in state.toml" start_break

echo "# help"
# Help is the row above Quit, the last one.
open_help() {
    local try
    for try in 1 2 3; do
        open_tray_menu
        xdotool key Up Up Return
        wait_for 5 native_title_is Help && return 0
        xdotool key Escape Escape
    done
    return 1
}
check "Help opens from the tray menu with the native title exactly \"Help\"" open_help
for w in $(xdotool search --onlyvisible --name '^Help' 2>/dev/null); do
    xdotool windowfocus --sync "$w" key Escape 2>/dev/null
done

echo "# quit"
app_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
for try in 1 2 3; do
    open_tray_menu
    xdotool key Up Return
    wait_for 10 app_ended && break
    xdotool key Escape Escape
done
wait "$APP_PID"
check "Quit ends the program with code 0" test $? -eq 0
APP_PID=""
check "the tray icon is gone after Quit" wait_for 5 icons_are 0

finish
