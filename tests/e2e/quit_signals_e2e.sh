#!/usr/bin/env bash
# The program ended by the system rather than by its menu: SIGTERM (what a session manager
# and systemd send at logout and shutdown), the run command's Ctrl+C, and the X server going
# away under it. Each time the segment running at that moment is kept in the history up to
# then and state.toml says the program was alive then, read back with the program's own
# decoders. Two hotkey switches before the end make three segments.
# Usage: quit_signals_e2e.sh PATH_TO_VANTREL PATH_TO_SAVED_FILE_CHECK
set -u
APP="$1"
CHECK="$2"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
source "$ROOT/tests/e2e/faults.sh"
LAUNCH_PID=""
# The run command's process group, should a check have left it running.
stop_run_command() { [ -n "$LAUNCH_PID" ] && kill -TERM -- "-$LAUNCH_PID" 2>/dev/null && wait "$LAUNCH_PID" 2>/dev/null; }
at_exit stop_run_command
start_desktop 1280x800 || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL=

# home_for NAME: NAME's home, with the hotkey Ctrl+Shift+F8 switching Focus and Break.
home_for() {
    new_home "$1"
    printf "tray_hint_shown = true\nlanguage = 'en_US'\n\n[hotkey]\nshortcut = 'CmdOrCtrl+Shift+F8'\naction = 'toggle'\n" \
        >"$CONFIG"
}
toggle_to() {
    sleep 1.2 # two presses within a second are one
    xdotool key ctrl+shift+F8
    wait_for 10 mode_is "$1"
}
seconds_of() { date -d "$1" +%s; }

# kept_until NAME MODES EPOCH: NAME's history holds segments of MODES (e.g. "focus break
# focus"), in order, the last one ending within 2 s of EPOCH; and its state.toml reads back
# and was saved as alive then, its last segment still open.
kept_until() {
    local dir="$WORK/home-$1/.config/vantrel" rows modes last_end alive
    rows="$("$CHECK" history-csv "$dir/history.sqlite3" 2>&1)" || { echo "  $rows"; return 1; }
    modes="$(echo "$rows" | tail -n +2 | cut -d, -f1 | tr '\n' ' ')"
    last_end="$(echo "$rows" | tail -n 1 | cut -d, -f3)"
    alive="$(state_field "$1" last_alive_at)"
    if [ "$modes" != "$2 " ] || ! near "$(seconds_of "$last_end")" "$3" 2 ||
        ! "$CHECK" state "$dir/state.toml" >/dev/null || ! near "$(seconds_of "$alive")" "$3" 2 ||
        ! tail -n 1 "$dir/state.toml" | grep -qx "end = ''"; then
        echo "  history (the end expected near $(date -d "@$3" '+%H:%M:%S')):"
        echo "$rows" | sed 's/^/    /'
        echo "  state.toml: last alive $alive, last line $(tail -n 1 "$dir/state.toml")"
        return 1
    fi
}

echo "# SIGTERM"
home_for term
start_program term
check "the program is ready" wait_for 20 ready term
check "the hotkey switches to a Break" toggle_to 1
check "and back to Focus" toggle_to 0
sleep 2
asked=$(date +%s)
kill -TERM "${PROGRAM_PIDS[term]}"
ended() { ! kill -0 "$1" 2>/dev/null; }
check "SIGTERM ends the program" wait_for 10 ended "${PROGRAM_PIDS[term]}"
wait "${PROGRAM_PIDS[term]}"
check "with code 0, as a quit from its menu" test $? -eq 0
unset "PROGRAM_PIDS[term]"
check "the history holds all three segments, the running one up to the SIGTERM" \
    kept_until term "focus break focus" "$asked"

echo "# the run command's Ctrl+C"
# scripts/run's last step, on a virtual desktop of its own (there is no display for it),
# in a process group of its own as a terminal would run it; Ctrl+C is SIGINT to that group.
home_for run
(
    unset DISPLAY DBUS_SESSION_BUS_ADDRESS
    exec setsid bash -c 'source "$1/scripts/lib/display.sh" && source "$1/scripts/lib/launch.sh" &&
        launch_on_desktop "$2"' launch "$ROOT" "$APP" >"$WORK/run.out" 2>"$LOG"
) &
LAUNCH_PID=$!
run_display() { sed -n 's/.*runs on the virtual display \(:[0-9]*\) .*/\1/p' "$WORK/run.out" 2>/dev/null; }
check "it starts a virtual desktop" wait_for 90 eval '[ -n "$(run_display)" ]'
RUN_DISPLAY="$(run_display)"
check "the program is ready on it" wait_for 20 ready run
on_display() {
    local DISPLAY="$1"
    export DISPLAY
    shift
    "$@"
}
check "the hotkey switches to a Break there" on_display "$RUN_DISPLAY" toggle_to 1
sleep 2
asked=$(date +%s)
kill -INT -- "-$LAUNCH_PID"
check "Ctrl+C ends the run command" wait_for 20 ended "$LAUNCH_PID"
wait "$LAUNCH_PID"
check "with the status of an interrupt (130)" test $? -eq 130
LAUNCH_PID=""
check "the program quit on being asked" grep -qF "vantrel: ${kQuitRequested}SIGTERM" "$LOG"
check "before its X server went (no \"X11 connection broke\")" bash -c "! grep -q 'X11 connection broke' '$LOG'"
check "the history holds both segments, the running Break up to the Ctrl+C" kept_until run "focus break" "$asked"
check "the virtual desktop is gone after it" bash -c "! xwininfo -root -display '$RUN_DISPLAY' >/dev/null 2>&1"

echo "# the X server goes away"
# Last: the program runs on this script's own desktop.
home_for xgone
start_program xgone
check "the program is ready" wait_for 20 ready xgone
check "the hotkey switches to a Break" toggle_to 1
sleep 2
asked=$(date +%s)
kill -TERM "${DESKTOP_PIDS[0]}" # Xvfb, the first of the desktop
check "the program ends with its X server" wait_for 10 ended "${PROGRAM_PIDS[xgone]}"
wait "${PROGRAM_PIDS[xgone]}"
status=$?
unset "PROGRAM_PIDS[xgone]"
check "as the toolkit ends it, with code 1 and no crash (code $status)" test "$status" -eq 1
check "having told why" grep -qF 'The X11 connection broke' "$WORK/app-xgone.log"
check "the history holds both segments, the running Break up to the X server's end" \
    kept_until xgone "focus break" "$asked"

[ "$FAILED" -eq 0 ] || for name in term run xgone; do
    echo "the log of $name:"
    tail -n 20 "$WORK/app-$name.log" | sed 's/^/  /'
done
finish
