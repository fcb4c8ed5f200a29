#!/usr/bin/env bash
# A sleep of two hours as the running program lives it: a stand-in logind on a private system
# bus announces it (PrepareForSleep true), the program is frozen, its clock (libfaketime)
# jumps two hours, it is thawed and logind announces the wake-up. The Focus segment ends
# near the suspend, the sleep is a Break, a new Focus begins on waking, and no reminder
# comes for the time slept, although the Focus segment had passed its target by then. Then
# the same with a reboot in the middle: the program killed while the system is asleep and
# started again two hours later, when the system started after the segment began.
# Usage: sleep_e2e.sh PATH_TO_VANTREL PATH_TO_SAVED_FILE_CHECK PATH_TO_FAKE_SESSION_SERVICES
#        PATH_TO_FAKE_NOTIFICATION_SERVER PATH_TO_FRESH_BOOT_PRELOAD
set -u
APP="$1"
CHECK="$2"
SERVICES="$3"
SERVER="$4"
FRESH_BOOT="$5"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"
source "$ROOT/tests/e2e/session_services.sh"

new_work
source "$ROOT/tests/e2e/faults.sh"
start_desktop 1280x800 || exit 1
start_private_buses || exit 1
start_session_services "$SERVICES" || exit 1
start_notification_server "$SERVER"
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL= XDG_SESSION_ID=c1
SLEPT=7200

# The sleeps below move the program's clock four hours on: run in a zone where it is now
# six in the morning, so that no day turns during the run, whenever it is started (a day
# that turns starts anew in Focus, and the segments counted here would be yesterday's).
morning_zone() {
    local off=$(($(date -u +%s) % 86400 - 6 * 3600)) sign=+
    if [ "$off" -lt 0 ]; then sign=- off=$((-off)); fi
    printf 'LOC%s%d:%02d' "$sign" $((off / 3600)) $((off % 3600 / 60))
}
export TZ="$(morning_zone)"

# start_in_focus NAME: the program with a 2 min target, in a Focus segment that began a
# minute ago, its clock at ours.
start_in_focus() {
    new_home "$1"
    printf "tray_hint_shown = true\nwork_target = '2m0s'\nrepeat_notify = '1m0s'\nbreak_reminder_style = 'notification'\n" \
        >"$CONFIG"
    focus_state 60 >"$STATE"
    BEGAN=$(($(date +%s) - 60))
    start_program "$1" 0
}
logged() { grep -qF "vantrel: $2" "$WORK/app-$1.log"; }
logged_times() { [ "$(grep -cF "vantrel: $2" "$WORK/app-$1.log")" -ge "$3" ]; }
# The program saved that it is alive: a later moment than the state it was started with.
alive_saved() { [ "$(state_field "$1" last_alive_at)" != "$(state_field "$1" segment_start)" ]; }
# The day's segments as "MODE START END" lines, instants in epoch seconds (END empty while open).
segments() {
    awk '/^\[\[sessions\]\]/ { s = 1 } s && /^mode = / { m = $3 }
        s && /^start = / { st = $3 } s && /^end = / { gsub("\047", "", st); e = $3; gsub("\047", "", e); print m, st, e }' \
        "$WORK/home-$1/.config/vantrel/state.toml" | while read -r m st e; do
        echo "$m $(date -d "$st" +%s) $([ -n "$e" ] && date -d "$e" +%s)"
    done
}
checked() { FIELDS="$("$CHECK" state "$WORK/home-$1/.config/vantrel/state.toml")"; }
field() { echo "$FIELDS" | tr ' ' '\n' | sed -n "s/^$1=//p"; }

echo "# sleep"
start_in_focus sleep
check "the program is ready" wait_for 20 ready sleep
tell_services sleep
check "logind's suspend is heard" wait_for 5 logged sleep "power events: suspend from the logind"
SUSPENDED="$(fake_now sleep)"
# Frozen as the system freezes it; its timers are due when it is thawed.
kill -STOP "${PROGRAM_PIDS[sleep]}"
set_offset sleep "$SLEPT"
sleep 1.5
kill -CONT "${PROGRAM_PIDS[sleep]}"
sleep 0.5
tell_services wake
WOKE="$(fake_now sleep)"
three_segments() { [ "$(segments sleep | wc -l)" -ge 3 ] && [ "$(state_field sleep mode)" = 0 ]; }
check "the wake-up starts Focus again" wait_for 10 three_segments
check "the day reads back" checked sleep
segments sleep >"$WORK/sleep-segments.txt"
cat "$WORK/sleep-segments.txt" | sed 's/^/  segment /'
read -r m1 s1 e1 <<<"$(sed -n 1p "$WORK/sleep-segments.txt")"
read -r m2 s2 e2 <<<"$(sed -n 2p "$WORK/sleep-segments.txt")"
read -r m3 s3 e3 <<<"$(sed -n 3p "$WORK/sleep-segments.txt")"
check "three segments: Focus, Break, Focus" test "$m1$m2$m3/$(segments sleep | wc -l)" = "010/3"
check "the Focus segment ends near the suspend ($((e1 - SUSPENDED)) s after it)" near "$e1" "$SUSPENDED" 12
check "the sleep is the Break, from there to the wake-up" test "$s2" = "$e1" -a "$e2" = "$s3"
check "the new Focus begins on waking ($((s3 - WOKE)) s after it)" near "$s3" "$WOKE" 3
check "the Focus time is the time awake ($(($(field work) / 1000000000)) s)" near $(($(field work) / 1000000000)) $((e1 - BEGAN)) 2
check "the slept time is Break time" near $(($(field rest) / 1000000000)) $((e2 - s2)) 2
sleep 2
check "no reminder came for the time slept" test "$(grep -c . "$RECORD")" -eq 0
check "none is recorded as delivered" test -z "$(state_field sleep last_notify_at)"

echo "# sleep after logind restarted"
# logind can be restarted under a running session (an update): the program, which looked the
# session up at its start, must still hear the next sleep.
stop_session_services
start_session_services "$SERVICES" || exit 1
tell_services sleep
check "the suspend is heard from the new logind" wait_for 5 logged_times sleep "power events: suspend from the logind" 2
kill -STOP "${PROGRAM_PIDS[sleep]}"
set_offset sleep $((2 * SLEPT))
sleep 1.5
kill -CONT "${PROGRAM_PIDS[sleep]}"
sleep 0.5
tell_services wake
five_segments() { [ "$(segments sleep | wc -l)" -ge 5 ] && [ "$(state_field sleep mode)" = 0 ]; }
check "that sleep too is a Break, and the wake-up Focus" wait_for 10 five_segments
sleep 1
check "no reminder came for it" test "$(grep -c . "$RECORD")" -eq 0
stop_program sleep

echo "# reboot while asleep"
start_in_focus reboot
check "the program is ready" wait_for 20 ready reboot
check "it has saved that it is alive" wait_for 5 alive_saved reboot
tell_services sleep
check "logind's suspend is heard" wait_for 5 logged reboot "power events: suspend from the logind"
SUSPENDED="$(fake_now reboot)"
kill -KILL "${PROGRAM_PIDS[reboot]}"
wait "${PROGRAM_PIDS[reboot]}" 2>/dev/null
# Started again with the clock two hours on, 30 s after the system started.
BOOTED_AGO=30 start_program reboot "$SLEPT"
RESTARTED="$(fake_now reboot)"
healed() { [ "$(segments reboot | wc -l)" -ge 2 ]; }
check "the restart closes the interrupted segment" wait_for 20 healed
check "the day reads back" checked reboot
segments reboot >"$WORK/reboot-segments.txt"
cat "$WORK/reboot-segments.txt" | sed 's/^/  segment /'
read -r m1 s1 e1 <<<"$(sed -n 1p "$WORK/reboot-segments.txt")"
read -r m2 s2 e2 <<<"$(sed -n 2p "$WORK/reboot-segments.txt")"
check "Focus, then Focus again" test "$m1$m2/$(segments reboot | wc -l)" = "00/2"
check "the interrupted segment ends at the last moment seen alive, before the suspend ($((SUSPENDED - e1)) s)" \
    test "$e1" -le "$SUSPENDED" -a $((SUSPENDED - e1)) -le 31
check "the new Focus begins at the restart" near "$s2" "$RESTARTED" 3
check "the Focus time is the time awake" near $(($(field work) / 1000000000)) $((e1 - s1)) 1
check "the time asleep is no Focus time" test $(($(field work) / 1000000000)) -lt 120
check "the program is ready again" wait_for 20 ready reboot
sleep 2
check "no reminder came for the time slept" test "$(grep -c . "$RECORD")" -eq 0
stop_program reboot

finish
