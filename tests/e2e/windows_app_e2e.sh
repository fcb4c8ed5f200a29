#!/usr/bin/env bash
# Vantrel.exe as a Windows user meets it, under Wine on a virtual display with a real tray
# host, in a fresh Wine prefix (so a fresh user profile), up to the end of the session.
# Usage: windows_app_e2e.sh DIRECTORY_OF_VANTREL_EXE [SCREENSHOT.png [SAVED_FILE_CHECK]]
# (the Linux build's saved_file_check, which reads the history the Windows program kept)
set -u
APP_DIR="$(cd "$1" && pwd)"
SHOT="${2:-}"
CHECK="${3:-}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
unset VANTREL_DEBUG
start_desktop || exit 1
new_wine_prefix

# %USERPROFILE% of the Wine user is drive_c/users/<login name>.
PROFILE="$WINEPREFIX/drive_c/users/$(id -un)"
CONFIG="$PROFILE/.config/vantrel/config.toml"

# face_luma TITLE: the brightness (0-255) of the visible window so titled, 8 px in from its
# top-left corner, where the settings window and the prompt show nothing but their face.
face_luma() {
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
    [ -n "$id" ] && import -window "$id" "$WORK/face.png" 2>/dev/null &&
        convert "$WORK/face.png" -format '%[fx:round(255*p{8,8}.luminance)]' info: 2>/dev/null
}

echo "# first start"
# Someone at the desk: Wine counts the time since the system started as idle until input comes.
check "input reaches the Wine session" wine_user_input
wine "$APP_DIR/Vantrel.exe" >"$WORK/first.log" 2>&1 &
APP_PID=$!
check "one icon is docked in the tray" wait_for 60 icons_are 1
check "config.toml is written under the user's profile, with tray_hint_shown = true" wait_for 20 hint_stored
check "config.toml holds the defaults" grep -q "^work_target = '30m0s'$" "$CONFIG"
check "the settings window is shown on the first start" wait_for 10 settings_visible
sleep 1
luma="$(face_luma '^Vantrel$')"
check "on a light desktop the settings window is light (face luma ${luma:-unknown})" test "${luma:-0}" -gt 200
[ -n "$SHOT" ] && import -window root "$SHOT" 2>/dev/null && echo "screenshot: $SHOT"

echo "# second start"
check "Escape hides the settings window" hide_settings
timeout 60 wine "$APP_DIR/Vantrel.exe" >"$WORK/second.log" 2>&1
check "a second Vantrel.exe exits with code 0" test $? -eq 0
check "the second start shows the first copy's settings window" wait_for 10 settings_visible
check "no second icon appears" icons_are 1
check "the first copy is still running" kill -0 "$APP_PID"

echo "# global hotkey"
STATE="$PROFILE/.config/vantrel/state.toml"
check "the day is in Focus" wait_for 10 mode_is 0
# Wine turns the keys it receives into the registered hotkey's WM_HOTKEY (it grabs nothing
# on the X server): the keys go to the program's settings window.
w="$(xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null | head -n 1)"
[ -n "$w" ] && xdotool windowfocus --sync "$w" 2>/dev/null
xdotool key ctrl+shift+b
check "Ctrl+Shift+B, the default hotkey, switches to Break" wait_for 10 mode_is 1
sleep 1.3  # clear of the hotkey's one-second debounce
xdotool key ctrl+shift+b
check "pressed again, it switches back to Focus" wait_for 10 mode_is 0

echo "# lock"
# Windows tells a lock to the program's listening window; Wine never does, so a small
# program sends the message as Windows would.
SEND="$(wine_session_tool)"
check "the lock message reaches the listening window" wine "$SEND" lock
locked_at=$SECONDS
check "ten seconds of lock start a Break" wait_for 20 mode_is 1
check "not before ten seconds ($((SECONDS - locked_at)) s)" test $((SECONDS - locked_at)) -ge 9
check "the unlock message reaches the listening window" wine "$SEND" unlock
check "unlocking starts Focus again" wait_for 10 mode_is 0
# The closed segments are kept in the history, the Break marked as the program's own.
if [ -n "$CHECK" ]; then
    HISTORY="$PROFILE/.config/vantrel/history.sqlite3"
    automatic_break_kept() { "$CHECK" history-csv "$HISTORY" 2>/dev/null | grep -q '^break,.*,true'; }
    check "the history keeps the Focus and the Break the lock began" wait_for 10 automatic_break_kept
fi

echo "# the end of the session"
# As Windows ends a session: each top-level window of the program is asked
# (WM_QUERYENDSESSION), then told (WM_ENDSESSION), and then the process is ended, as Windows
# may end it as soon as it has answered; what it kept by then is all there is. (Wine's own
# `wineboot --end-session` sends the same messages but leaves the process running, which
# would let a program keep its day late.) A copy that never showed a window, as one started
# at logon mostly is, in a Focus segment begun 100 s before it started.
timeout 30 wineserver -k >/dev/null 2>&1
wait "$APP_PID" 2>/dev/null
printf "tray_hint_shown = true\n" >"$CONFIG"
focus_state 100 >"$STATE"
wine_user_input
wine "$APP_DIR/Vantrel.exe" >"$WORK/session-end.log" 2>&1 &
APP_PID=$!
check "a copy started at logon docks its icon" wait_for 60 icons_are 1
sleep 8  # clear of the save of its start
ended_at=$(date +%s)
check "the session ends: the program's windows are told, then it is ended" wine "$SEND" end-session
app_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
wait_for 10 app_ended
alive_at_end() {
    local alive
    alive="$(sed -n "s/^last_alive_at = '\(.*\)'$/\1/p" "$STATE")"
    [ -n "$alive" ] && near "$(date -d "$alive" +%s)" "$ended_at" 3
}
check "state.toml was saved as alive at the end of the session" alive_at_end
check "the running Focus is still open in it, for a start later that day" test "$(tail -n 1 "$STATE")" = "end = ''"
if [ -n "$CHECK" ]; then
    # The row of the segment state.toml has running, whatever the rows of the first copy.
    focus_kept_until_end() {
        local began row
        began="$(sed -n "s/^segment_start = '\(.*\)'$/\1/p" "$STATE")"
        row="$("$CHECK" history-csv "$HISTORY" 2>/dev/null | grep -F "focus,$began," | head -n 1)"
        [ -n "$began" ] && [ -n "$row" ] && near "$(date -d "$(echo "$row" | cut -d, -f3)" +%s)" "$ended_at" 3 ||
            { echo "  no Focus from $began in:"; "$CHECK" history-csv "$HISTORY" 2>&1 | sed 's/^/    /'; return 1; }
    }
    check "the history keeps the Focus that ran until the end of the session" focus_kept_until_end
fi

echo "# dark desktop"
# The same user turns Windows to dark for apps and starts afresh: no config.toml, so the
# settings window shows again, and a Focus segment begun 100 s ago with the two-minute target
# (offered in debug mode) in the full-screen style, so the prompt comes up some 20 s later.
timeout 30 wineserver -k >/dev/null 2>&1
wait "$APP_PID" 2>/dev/null
check "Windows is set to dark for apps" wine reg add \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
    /v AppsUseLightTheme /t REG_DWORD /d 0 /f >"$WORK/reg.log" 2>&1
rm -rf "$(dirname "$CONFIG")" && mkdir -p "$(dirname "$CONFIG")"
printf "work_target = '2m0s'\nbreak_reminder_style = 'fullscreen'\n\n[edge_pulse]\nenabled = true\nside = 'left'\noffset_y = 100\n" >"$CONFIG"
focus_state 100 >"$(dirname "$CONFIG")/state.toml"
wine_user_input
VANTREL_DEBUG=1 wine "$APP_DIR/Vantrel.exe" >"$WORK/dark.log" 2>&1 &
APP_PID=$!
check "the settings window is shown" wait_for 60 settings_visible
sleep 1
luma="$(face_luma '^Vantrel$')"
check "on a dark desktop the settings window is dark (face luma ${luma:-unknown})" test "${luma:-255}" -lt 64
[ -n "$SHOT" ] && import -window root "${SHOT%.png}-dark.png" 2>/dev/null && echo "screenshot: ${SHOT%.png}-dark.png"

# With the settings window hidden nothing keeps the tray tooltip current: it is made when the
# shell tells the icon's window of the pointer over it.
check "Escape hides the settings window again" hide_settings
sleep 2
LOG="$(dirname "$CONFIG")/vantrel.log"
tooltip_made() { grep -q 'tray tooltip: Focus · [0-9]' "$LOG" 2>/dev/null; }
icon_corner() {
    xwininfo -root -tree | awk '/"panel"/{p=1;next} p && /[0-9]+x[0-9]+\+/ {print; exit}' |
        grep -oE '\+-?[0-9]+\+-?[0-9]+ *$' | tail -1 | awk -F+ '{print $2, $3}'
}
read -r icon_x icon_y <<<"$(icon_corner)"
# A move each second: the log tells a tooltip made only once its text changed.
hover_icon() {
    xdotool mousemove $((icon_x + 6 + SECONDS % 2)) $((icon_y + 6))
    tooltip_made
}
check "the pointer over the tray icon makes its tooltip" wait_for 10 hover_icon
# strip_geometry: "X Y WIDTH HEIGHT" of the Edge Pulse strip's window.
strip_geometry() {
    local id
    id="$(xdotool search --onlyvisible --name '^Edge Pulse$' 2>/dev/null | head -n 1)"
    [ -n "$id" ] && (eval "$(xdotool getwindowgeometry --shell "$id")" && echo "$X $Y $WIDTH $HEIGHT")
}
strip_docked_left() { [ "$(strip_geometry)" = "0 100 10 280" ]; }
check "the Edge Pulse strip is docked at the left edge, 100 px down" wait_for 10 strip_docked_left
strip_docked_left || echo "  the strip is at: $(strip_geometry)"
prompt_shown() { xdotool search --onlyvisible --name '^Time to stretch$' >/dev/null 2>&1; }
check "the full-screen prompt comes up when the Focus target is reached" wait_for 60 prompt_shown
sleep 1
luma="$(face_luma '^Time to stretch$')"
check "on a dark desktop the prompt is dark (face luma ${luma:-unknown})" test "${luma:-255}" -lt 64
[ -n "$SHOT" ] && import -window root "${SHOT%.png}-dark-prompt.png" 2>/dev/null &&
    echo "screenshot: ${SHOT%.png}-dark-prompt.png"
# The prompt's Snooze (five minutes by default): the prompt goes and state.toml re-arms the
# reminder five minutes from now.
STATE="$(dirname "$CONFIG")/state.toml"
snoozed_for_five_minutes() {
    local at
    at=$(tr -d '\r' <"$STATE" 2>/dev/null | sed -n "s/^segment_milestone_at = '\(.*\)'$/\1/p")
    [ -n "$at" ] && near "$(date -d "$at" +%s)" $(($(date +%s) + 300)) 5
}
prompt_gone() { ! prompt_shown; }
click_prompt_snooze
check "a click on the prompt's Snooze hides it" wait_for 10 prompt_gone
check "  and re-arms the reminder five minutes later" wait_for 10 snoozed_for_five_minutes

finish
