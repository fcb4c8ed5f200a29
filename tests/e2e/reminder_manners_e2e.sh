#!/usr/bin/env bash
# A reminder that waits for a better moment, as the user meets it, on a virtual display with
# a tray host, a real window manager (openbox) and a private session bus whose notification
# server has buttons and a do-not-disturb mode: a full-screen window holds the reminder and
# closing it brings exactly one; do-not-disturb holds it and its end brings exactly one; with
# holding turned off it comes at once; the snooze on the notification and the prompt's Snooze
# button each re-arm it one snooze length later. Each case starts with a Focus segment whose
# two-minute target is reached a few seconds after the start.
# Usage: reminder_manners_e2e.sh PATH_TO_VANTREL PATH_TO_FAKE_NOTIFICATION_SERVER [SCREENSHOT_DIR]
set -u
APP="$1"
SERVER="$2"
SHOTS="${3:-}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"
source "${VANTREL_LOG_LINES:?run by ctest, which names the log_lines.sh the build made}"

new_work
start_desktop 1280x800 || exit 1
start_window_manager || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL=

start_notification_server "$SERVER" --actions
APP_PID="" XTERM_PID=""
end_at_exit APP_PID XTERM_PID

# start_app NAME STYLE [CONFIG_LINES]: a fresh home whose day began with a Focus segment
# 1 min 57 s ago; the snooze is a minute long.
start_app() {
    new_home "$1"
    printf "tray_hint_shown = true\nwork_target = '2m0s'\nbreak_reminder_style = '%s'\n\n[reminders]\nsnooze = '1m0s'\n%s" \
        "$2" "${3:-}" >"$CONFIG"
    focus_state 117 >"$STATE"
    : >"$RECORD"
    "$APP" 2>"$LOG" &
    APP_PID=$!
}
# A full-screen terminal that the window manager makes the active window.
fullscreen_active() {
    local active
    active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*')
    [ -n "$active" ] && xprop -id "$active" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
}
open_fullscreen_terminal() {
    xterm -fullscreen -e sleep 600 &
    XTERM_PID=$!
    wait_for 20 fullscreen_active
}
close_fullscreen_terminal() {
    kill "$XTERM_PID" 2>/dev/null
    wait "$XTERM_PID" 2>/dev/null
    XTERM_PID=""
}
inhibit() {
    dbus-send --session --type=method_call --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
        org.freedesktop.Notifications.SetInhibited "boolean:$1"
}
# milestone_in SECONDS: state.toml re-arms the reminder SECONDS from now, give or take 5 s.
milestone_in() {
    local at
    at=$(sed -n "s/^segment_milestone_at = '\(.*\)'$/\1/p" "$STATE" 2>/dev/null)
    [ -n "$at" ] && near "$(date -d "$at" +%s)" $(($(date +%s) + $1)) 5
}
# Held for a while: the target was reached some seconds ago, and nothing went out.
held_for_a_while() {
    sleep 8
    check "  no reminder goes out meanwhile" test "$(notifications)" -eq 0
}

echo "# a full-screen window holds the reminder"
check "a full-screen terminal is the active window" open_fullscreen_terminal
start_app fullscreen-window notification
held_for_a_while
check "  the program tells why it holds it" wait_for 5 grep -qF "vantrel: ${kReminderHeld}full-screen app" "$LOG"
[ -n "$SHOTS" ] && import -window root "$SHOTS/manners-held.png" 2>/dev/null && echo "screenshot: $SHOTS/manners-held.png"
close_fullscreen_terminal
check "closing it brings the reminder within 5 s" wait_for 5 notified
sleep 3 # a second one would come with the next steps
check "  exactly one" test "$(notifications)" -eq 1
stop_app

echo "# do-not-disturb holds the reminder"
check "the notification server holds notifications back" inhibit true
start_app dnd notification
held_for_a_while
inhibit false
check "do-not-disturb ends: the reminder comes within 5 s" wait_for 5 notified
sleep 3
check "  exactly one" test "$(notifications)" -eq 1
stop_app

echo "# holding turned off"
check "a full-screen terminal is the active window" open_fullscreen_terminal
start_app hold-off notification $'hold_while_busy = false\n'
check "the reminder comes at once all the same" wait_for 20 notified
close_fullscreen_terminal
stop_app

echo "# the notification's snooze"
start_app snooze-notification notification
check "a notification arrives with a snooze button" wait_for 20 notified
line="$(head -n 1 "$RECORD")"
check "  labelled with the snooze length" grep -q 'actions=snooze,Snooze 1 min' <<<"$line"
id="$(grep -o 'id=[0-9]*' <<<"$line" | cut -d= -f2)"
dbus-send --session --type=method_call --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.freedesktop.Notifications.InvokeAction "uint32:${id:-0}" string:snooze
check "snoozing it re-arms the reminder a minute later" wait_for 5 milestone_in 60
sleep 3
check "  and nothing comes meanwhile" test "$(notifications)" -eq 1
stop_app

echo "# the prompt's Snooze button"
start_app snooze-prompt fullscreen
prompt_shown() { xdotool search --onlyvisible --name '^Time to stretch$' >/dev/null 2>&1; }
check "the full-screen prompt comes up" wait_for 20 prompt_shown
sleep 1 # unlocked
[ -n "$SHOTS" ] && import -window root "$SHOTS/manners-prompt.png" 2>/dev/null && echo "screenshot: $SHOTS/manners-prompt.png"
click_prompt_snooze
prompt_gone() { ! prompt_shown; }
check "a click on Snooze hides the prompt" wait_for 5 prompt_gone
check "  and re-arms the reminder a minute later" wait_for 5 milestone_in 60
stop_app

finish
