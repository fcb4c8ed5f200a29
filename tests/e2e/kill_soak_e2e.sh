#!/usr/bin/env bash
# The program killed with SIGKILL at random moments and started again at once, at least
# KILLS times (default 300) over a few homes side by side: during its start, while it loads
# the day, and just after a toggle of its hotkey has it save. After every kill the day it
# left must read back with its own decoders, its totals must not have gone backwards, and
# its segments must stay in order; the history must open and never lose or double a segment. Prints the figures: kills, restarts, files that did not
# read back, kills just after a toggle was saved, and files left behind beside the state.
# Usage: kill_soak_e2e.sh PATH_TO_VANTREL PATH_TO_SAVED_FILE_CHECK [KILLS]
set -u
APP="$1"
CHECK="$2"
KILLS="${3:-${VANTREL_SOAK_KILLS:-300}}"
LANES=4
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
source "$ROOT/tests/e2e/faults.sh"
LANE_PIDS=()
stop_lanes() {
    local pid
    for pid in "${LANE_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${LANE_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
}
at_exit stop_lanes
start_desktop 1280x800 || exit 1
unset XDG_CONFIG_HOME
export LANG=C.UTF-8 LC_ALL=

state_field_here() {
    awk -v key="$1" '/^\[\[sessions\]\]/ { exit } $1 == key { print $3 }' "$STATE" 2>/dev/null
}
# random_ms LOW HIGH
random_ms() { echo $((RANDOM % ($2 - $1 + 1) + $1)); }
seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# lane N COUNT: one home, killed COUNT times. Writes "kills unreadable toggled problems" to
# $WORK/lane-N.result and each problem to $WORK/lane-N.problems.
lane() {
    local n="$1" count="$2" key="F$((4 + $1))"
    new_home "lane$n"
    printf "tray_hint_shown = true\n\n[hotkey]\nshortcut = 'CmdOrCtrl+Shift+%s'\naction = 'toggle'\n" "$key" >"$CONFIG"
    local kills=0 unreadable=0 toggled=0 problems=0 readies=0 pid fields day work rest segments
    local last_day="" last_work=0 last_rest=0 last_segments=0 last_history=0
    local HISTORY="$HOME/.config/vantrel/history.sqlite3"
    : >"$WORK/lane-$n.problems"
    problem() {
        problems=$((problems + 1))
        echo "lane $n, kill $kills: $*" >>"$WORK/lane-$n.problems"
    }
    while [ "$kills" -lt "$count" ]; do
        "$APP" 2>>"$LOG" &
        pid=$!
        if [ $((RANDOM % 2)) -eq 0 ]; then
            # Anywhere in its start: connecting to the display, loading the day.
            sleep "$(seconds "$(random_ms 0 700)")"
        else
            # Once it is ready, a toggle, and the kill while it saves it or just after.
            readies=$((readies + 1))
            until [ "$(grep -cF "vantrel: $kReady" "$LOG")" -ge "$readies" ] || ! kill -0 "$pid" 2>/dev/null; do
                sleep 0.02
            done
            xdotool key "ctrl+shift+$key" 2>/dev/null
            sleep "$(seconds "$(random_ms 0 60)")"
        fi
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        # Every start that got as far as ready, the ones killed sooner included.
        readies="$(grep -cF "vantrel: $kReady" "$LOG")"
        kills=$((kills + 1))
        [ -e "$STATE" ] || continue
        if ! fields="$("$CHECK" state "$STATE" 2>>"$WORK/lane-$n.problems")"; then
            unreadable=$((unreadable + 1))
            problem "state.toml does not read back"
            cp "$STATE" "$WORK/unreadable-$n-$kills.toml"
            continue
        fi
        read -r day _ work rest segments <<<"$(echo "$fields" | sed 's/[a-z]*=//g')"
        if [ "$day" = "$last_day" ]; then
            [ "$work" -ge "$last_work" ] || problem "Focus total went back from $last_work to $work ns"
            [ "$rest" -ge "$last_rest" ] || problem "Break total went back from $last_rest to $rest ns"
            [ "$segments" -ge "$last_segments" ] || problem "segments went from $last_segments to $segments"
            [ "$segments" -gt "$last_segments" ] && toggled=$((toggled + 1))
        fi
        last_day="$day" last_work="$work" last_rest="$rest" last_segments="$segments"
        # The history written as segments closed: it opens, and holds nothing twice.
        if [ -e "$HISTORY" ]; then
            if ! fields="$("$CHECK" history "$HISTORY" 2>>"$WORK/lane-$n.problems")"; then
                problem "history.sqlite3 does not read back"
                cp "$HISTORY" "$WORK/unreadable-$n-$kills.sqlite3"
            elif [ "${fields#segments=}" -lt "$last_history" ]; then
                problem "the history went from $last_history to ${fields#segments=} segments"
            else
                last_history="${fields#segments=}"
            fi
        fi
    done
    # The last restart: the program comes up and saves its day as after any other start.
    local before
    before="$(state_field_here last_alive_at)"
    "$APP" 2>>"$LOG" &
    pid=$!
    alive_saved_again() { [ "$(state_field_here last_alive_at)" != "$before" ]; }
    wait_for 20 alive_saved_again || problem "no save within 20 s of the last restart"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    "$CHECK" state "$STATE" >/dev/null 2>>"$WORK/lane-$n.problems" || problem "state.toml does not read back at the end"
    # What a save cut short may leave beside the files it replaces.
    local left
    left="$(find "$HOME/.config/vantrel" -mindepth 1 -not -name config.toml -not -name state.toml \
        -not -name history.sqlite3 -not -name history.sqlite3-wal -not -name history.sqlite3-shm | wc -l)"
    [ "$left" -eq 0 ] || problem "$left files left beside config.toml, state.toml and the history"
    echo "$kills $unreadable $toggled $problems $left" >"$WORK/lane-$n.result"
}

per_lane=$(((KILLS + LANES - 1) / LANES))
started=$SECONDS
for n in $(seq 1 "$LANES"); do
    lane "$n" "$per_lane" &
    LANE_PIDS+=($!)
done
for pid in "${LANE_PIDS[@]}"; do wait "$pid"; done
LANE_PIDS=()

kills=0 unreadable=0 toggled=0 problems=0 left=0
for n in $(seq 1 "$LANES"); do
    read -r k u t p l <"$WORK/lane-$n.result" || { echo "lane $n gave no result"; k=0 u=0 t=0 p=1 l=0; }
    kills=$((kills + k)) unreadable=$((unreadable + u)) toggled=$((toggled + t)) problems=$((problems + p))
    left=$((left + l))
    cat "$WORK/lane-$n.problems" | head -n 20
done
echo "$kills kills in $((SECONDS - started)) s over $LANES homes; $toggled came just after a toggle was saved"
check "at least $KILLS kills, each followed by a restart" test "$kills" -ge "$KILLS"
check "every state file read back ($unreadable did not)" test "$unreadable" -eq 0
check "totals never went back and segments stayed in order ($problems problems)" test "$problems" -eq 0
check "a toggle was saved and then killed at least once" test "$toggled" -ge 1
figure kills "$kills"
figure restarts "$kills"
figure unreadable_states "$unreadable"
finish
