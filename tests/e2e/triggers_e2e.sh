#!/usr/bin/env bash
# Switching without a window, as a user does it: the global hotkey pressed on the keyboard,
# the pointer parked in the hot corner, and the screen locked through logind and the
# screensaver, on a virtual display with a tray host and private system and session buses
# whose lock and sleep services are stand-ins driven from here.
# Usage: triggers_e2e.sh PATH_TO_VANTREL PATH_TO_FAKE_SESSION_SERVICES
set -u
APP="$1"
SERVICES="$2"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"
source "$ROOT/tests/e2e/session_services.sh"

new_work
APP_PID=""
end_at_exit APP_PID
start_desktop 1920x1080 || exit 1
start_private_buses || exit 1
start_session_services "$SERVICES" || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL= XDG_SESSION_ID=c1
new_home

# The day's segments in state.toml.
segments() { grep -c '^\[\[sessions\]\]$' "$STATE" 2>/dev/null; }
segments_are() { [ "$(segments)" = "$1" ]; }
logged() { grep -qF "vantrel: $1" "$LOG"; }
logged_times() { [ "$(grep -cF "vantrel: $1" "$LOG")" -ge "$2" ]; }
# The mode and segment count stay as they are for SECONDS.
stays() {
    local m="$1" n="$2" until=$((SECONDS + $3))
    while [ $SECONDS -lt $until ]; do
        mode_is "$m" && segments_are "$n" || return 1
        sleep 0.2
    done
}
# Lets the one-second debounce of the last trigger pass.
settle() { sleep 1.3; }

cat >"$CONFIG" <<CONF
tray_hint_shown = true
auto_start = false

[hotkey]
shortcut = 'CmdOrCtrl+Shift+B'
action = 'toggle'

[hot_corner]
corner = 'top_left'
action = 'toggle'
modifier = 'off'
CONF
xdotool mousemove 900 500
"$APP" 2>"$LOG" &
APP_PID=$!
check "the day starts in Focus" wait_for 15 mode_is 0
check "the first poll tells the gate the user is present" wait_for 5 logged "会话回到开屏"
check "the global hotkey is registered (no error logged)" bash -c "! grep -q 'global hotkey:' '$LOG'"

echo "# global hotkey"
n=$(segments)
xdotool key ctrl+shift+b
check "Ctrl+Shift+B switches to Break" wait_for 5 mode_is 1
check "it starts one new segment" segments_are $((n + 1))
settle
xdotool key ctrl+shift+b key ctrl+shift+b
check "pressed twice within a second, it switches once" wait_for 5 mode_is 0
check "the second press is dropped" stays 0 $((n + 2)) 2
check "the dropped press is logged" logged "trigger ignored (away or debounce)"
xdotool key Num_Lock
settle
xdotool key ctrl+shift+b
check "with NumLock on, the hotkey still works" wait_for 5 mode_is 1
xdotool key Num_Lock
settle

echo "# hot corner"
n=$(segments)
xdotool mousemove 3 3
check "the pointer parked in the top-left corner switches to Focus" wait_for 5 mode_is 0
check "it fires once while the pointer stays" stays 0 $((n + 1)) 3
xdotool mousemove 500 500
sleep 0.8
xdotool mousemove 2 4
check "leaving and coming back fires again" wait_for 5 mode_is 1
xdotool mousemove 900 500
settle

echo "# lock"
xdotool key ctrl+shift+b
check "back to Focus before locking" wait_for 5 mode_is 0
settle
n=$(segments)
tell_services lock
check "the lock tells the gate the user is away" wait_for 5 logged "会话进入锁屏/离台"
xdotool key ctrl+shift+b
check "while locked, the hotkey changes nothing" stays 0 "$n" 4
tell_services unlock
check "a 4 s lock leaves the running segment alone" stays 0 "$n" 2
check "and is logged as a short lock" logged "开屏，短锁屏结束，保持本段计时"

tell_services screensaver true
started=$SECONDS
check "a lock of 10 s starts a Break" wait_for 15 mode_is 1
elapsed=$((SECONDS - started))
check "not before 10 s of lock ($elapsed s)" test "$elapsed" -ge 9
check "the Break is a new segment" segments_are $((n + 1))
sleep 2
tell_services screensaver false
check "unlocking starts a new Focus segment" wait_for 5 mode_is 0
check "so the day has one more segment" segments_are $((n + 2))

echo "# sleep"
# The start of the day's last Break, in seconds since the epoch.
last_break_start() {
    awk '/^\[\[sessions\]\]/ { s = 1 } s && /^mode = / { m = $3 } s && /^start = / && m == 1 { t = $3 }
        END { gsub("\047", "", t); print t }' "$STATE" | xargs -r -I{} date -d {} +%s
}
n=$(segments)
tell_services sleep
slept_at=$(date +%s)
sleep 11
tell_services wake
check "a sleep of 11 s is a Break and the wake-up a new Focus" wait_for 5 segments_are $((n + 2))
check "in Focus after the wake-up" mode_is 0
break_after=$(($(last_break_start) - slept_at))
check "the Break began 10 s into the sleep (${break_after} s)" test "$break_after" -ge 9 -a "$break_after" -le 11

check "the program is still running" kill -0 "$APP_PID"
kill "$APP_PID" 2>/dev/null
wait "$APP_PID" 2>/dev/null
APP_PID=""
finish
