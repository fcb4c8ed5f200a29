#!/usr/bin/env bash
# The running program under a clock that does not behave: local midnight during a Break,
# the daylight-saving changes of Europe/Berlin and America/New_York during a Focus segment,
# the clock set back by an hour and forward by a day, and a clock running five times fast
# through a series of reminders. Each program has a clock of its own (libfaketime); what it
# saved is read back with its own decoders. The midnight and the reminder runs go on in the
# background while the others run.
# Usage: clock_faults_e2e.sh PATH_TO_VANTREL PATH_TO_SAVED_FILE_CHECK PATH_TO_FAKE_NOTIFICATION_SERVER
set -u
APP="$1"
CHECK="$2"
SERVER="$3"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
source "$ROOT/tests/e2e/faults.sh"
STEPPER_PID="" WATCHER_PID=""
end_at_exit STEPPER_PID WATCHER_PID
start_desktop 1280x800 || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL=

# Reminders go to a notification server that records them.
start_notification_server "$SERVER"

# write_config SHORTCUT [TARGET]: the settings of the program whose home is current; each
# program has a hotkey of its own, so that none takes another's.
write_config() {
    printf "tray_hint_shown = true\nwork_target = '%s'\nrepeat_notify = '1m0s'\n\n[hotkey]\nshortcut = '%s'\naction = 'toggle'\n" \
        "${2:-2m0s}" "$1" >"$CONFIG"
}

# write_state ZONE DAY MODE SINCE: the day DAY in MODE (0 Focus, 1 Break) since the epoch
# second SINCE, as the program leaves it, with instants written in ZONE.
write_state() {
    local since
    since="$(local_text "$1" "$4")"
    cat >"$STATE" <<STATE
day = '$2'
mode = $3
work_total = '0s'
rest_total = '0s'
alerted = false
last_notify_at = ''
segment_milestone_at = ''
segment_start = '$since'
last_alive_at = '$since'

[[sessions]]
mode = $3
start = '$since'
end = ''
STATE
}

# checked NAME [state|state-any-order]: the state file reads back; its figures in FIELDS.
checked() {
    FIELDS="$("$CHECK" "${2:-state}" "$WORK/home-$1/.config/vantrel/state.toml")"
}
field() { echo "$FIELDS" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
open_entries() { grep -c "^end = ''$" "$WORK/home-$1/.config/vantrel/state.toml"; }
# Seconds between two epoch seconds within a tolerance: near ACTUAL EXPECTED TOLERANCE.

# ---- midnight, in the background: a Break at 23:59:50 of today's date becomes Focus at
# midnight, and state.toml says so within 31 s.
TODAY="$(date +%Y-%m-%d)"
TOMORROW="$(date -d "$TODAY 12:00 +1 day" +%Y-%m-%d)"
MIDNIGHT="$(date -d "$TOMORROW 00:00:00" +%s)"
new_home midnight
write_config 'CmdOrCtrl+Shift+F9' 90m0s
write_state "${TZ:-}" "$TODAY" 1 $((MIDNIGHT - 600))
start_program midnight $((MIDNIGHT - 10 - $(date +%s)))
# Watched from the start, while the other runs go on: when, on the program's clock, the new
# day was first saved.
(
    deadline=$((SECONDS + 90))
    until [ "$(state_field midnight day)" = "$TOMORROW" ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
    fake_now midnight >"$WORK/midnight-saved-at"
) &
WATCHER_PID=$!

# ---- reminders under a fast clock, in the background: a Focus segment 1 min 50 s old
# with a 2 min target and 1 min repeats, its clock running five times fast, so reminders
# are due 2 s, 14 s, 26 s and 38 s from now (12 s apart: more than the 10 s the program
# leaves between two automatic reminders).
new_home series
write_config 'CmdOrCtrl+Shift+F10'
cat >>"$CONFIG" <<CONF
break_reminder_style = 'notification'
CONF
SERIES_START=$(($(date +%s) - 110))
write_state "${TZ:-}" "$TODAY" 0 "$SERIES_START"
start_program series 0
SERIES_SEEN="$WORK/series-notify-times.txt"
: >"$SERIES_SEEN"
# A second more every quarter of ours: five seconds pass in each of ours, until four
# reminders have come. Each reminder is saved at once as the time it was due: every distinct
# value is kept.
(
    offset=0
    while [ "$(grep -c . "$SERIES_SEEN")" -lt 4 ]; do
        sleep 0.25
        offset=$((offset + 1))
        set_offset series "$offset"
        t="$(state_field series last_notify_at)"
        if [ -n "$t" ] && ! grep -qxF "$t" "$SERIES_SEEN"; then echo "$t" >>"$SERIES_SEEN"; fi
    done
    # What had arrived a few seconds after the fourth, far from the fifth.
    sleep 3
    echo "$(grep -c . "$RECORD") $(grep -cF "vantrel: $kTargetReminder" "$LOG")" >"$WORK/series-counts.txt"
) &
STEPPER_PID=$!

echo "# daylight saving"
# dst_case ZONE CHANGE_LOCAL_TIME: a Focus segment begun 10 s before the change, the program
# started 2 s before it; once the clock is 2 s past it, the hotkey switches to a Break and
# the Focus time saved is the real elapsed time, not an hour more or less.
dst_case() {
    local zone="$1" change name began toggled work
    change="$(TZ="$zone" date -d "$2" +%s)"
    name="dst-$(echo "$zone-$2" | tr -c 'A-Za-z0-9' '-')"
    new_home "$name"
    write_config 'CmdOrCtrl+Shift+B'
    began=$((change - 10))
    write_state "$zone" "$(TZ="$zone" date -d "@$began" +%Y-%m-%d)" 0 "$began"
    TZ="$zone" start_program "$name" $((change - 2 - $(date +%s)))
    check "$zone $2: the program is ready" wait_for 20 ready "$name"
    past_change() { [ "$(fake_now "$name")" -ge $((change + 2)) ]; }
    wait_for 10 past_change
    toggled="$(fake_now "$name")"
    xdotool key ctrl+shift+b
    in_break() { [ "$(state_field "$name" mode)" = 1 ]; }
    check "$zone $2: the hotkey switches to a Break after the change" wait_for 5 in_break
    checked "$name"
    work=$(($(field work) / 1000000000))
    check "$zone $2: the Focus time is the elapsed time ($work s, about $((toggled - began)) s)" \
        near "$work" $((toggled - began)) 2
    check "$zone $2: no reminder came for an hour that did not pass" \
        test -z "$(state_field "$name" last_notify_at)"
    check "$zone $2: still the same day" test "$(field day)" = "$(TZ="$zone" date -d "@$began" +%Y-%m-%d)"
    stop_program "$name"
}
dst_case Europe/Berlin '2026-03-29 03:00:00'
dst_case Europe/Berlin '2026-10-25 02:00:00 CET'
dst_case America/New_York '2026-03-08 03:00:00'
dst_case America/New_York '2026-11-01 01:00:00 EST'

echo "# clock set back by an hour, then forward by a day"
new_home clock
write_config 'CmdOrCtrl+Shift+B' 90m0s
NOON_ISH="$(date -d "$TODAY 14:00:00" +%s)"
write_state "${TZ:-}" "$TODAY" 0 $((NOON_ISH - 600))
start_program clock $((NOON_ISH - $(date +%s)))
check "the program is ready" wait_for 20 ready clock
xdotool key ctrl+shift+b
in_mode() { [ "$(state_field clock mode)" = "$1" ]; }
check "at 14:00 the hotkey switches to a Break" wait_for 5 in_mode 1
checked clock
work_before="$(field work)"
set_offset clock $((NOON_ISH - 3600 - $(date +%s)))
back_saved() { [ "$(state_field clock last_alive_at | cut -c12-13)" = 13 ]; }
# A clock set by faketime is not announced the way the system announces a real one (a
# timerfd cancelled on a set, WM_TIMECHANGE): the program notices it at its next step,
# within its longest sleep of 30 s.
check "set back to 13:00, the program saves its day by its next step" wait_for 32 back_saved
sleep 1.1  # the hotkey's debounce
xdotool key ctrl+shift+b
check "an hour before the Break began, the hotkey switches to Focus" wait_for 5 in_mode 0
check "the day reads back, segments in any order" checked clock state-any-order
check "the Break that ended before it began counts nothing" test "$(field rest)" = 0
check "the Focus time is kept, not reduced" test "$(field work)" = "$work_before"
check "still today" test "$(field day)" = "$TODAY"
set_offset clock $((NOON_ISH + 86400 - 3600 - $(date +%s)))
next_day() { [ "$(state_field clock day)" = "$TOMORROW" ]; }
check "set forward by a day, the next day is saved by the next step" wait_for 32 next_day
checked clock
started="$(state_field clock segment_start)"
check "it begins in Focus with zero totals and one open entry" \
    test "$(field mode)/$(field work)/$(field rest)/$(field segments)/$(open_entries clock)" = "0/0/0/1/1"
sleep 2
checked clock
check "the day rolls over once: two seconds on, the same single segment" \
    test "$(field day)/$(field segments)/$(state_field clock segment_start)" = "$TOMORROW/1/$started"
check "no reminder came for the day that was skipped" test -z "$(state_field clock last_notify_at)"
stop_program clock

echo "# midnight"
new_day_saved() { [ "$(state_field midnight day)" = "$TOMORROW" ]; }
check "the new day is saved" wait_for 60 new_day_saved
wait "$WATCHER_PID" 2>/dev/null
WATCHER_PID=""
saved_at="$(cat "$WORK/midnight-saved-at")"
check "within 31 s after midnight ($((saved_at - MIDNIGHT)) s)" test $((saved_at - MIDNIGHT)) -le 31
checked midnight
check "the new day is in Focus with zero totals and one open entry" \
    test "$(field mode)/$(field work)/$(field rest)/$(field segments)/$(open_entries midnight)" = "0/0/0/1/1"
stop_program midnight

echo "# reminders under a fast clock"
four_seen() { [ "$(grep -c . "$SERIES_SEEN")" -ge 4 ]; }
check "four reminders fall due" wait_for 60 four_seen
wait "$STEPPER_PID" 2>/dev/null
STEPPER_PID=""
due_times=""
while read -r t; do due_times="$due_times $(($(date -d "$t" +%s) - SERIES_START))"; done <"$SERIES_SEEN"
check "they were due at the target and at every repeat:$due_times s" test "$due_times" = " 120 180 240 300"
read -r notified delivered <"$WORK/series-counts.txt"
check "each reminder arrived once ($notified notifications)" test "$notified" -eq 4
check "each was handed on once ($delivered deliveries)" test "$delivered" -eq 4
stop_program series

finish
