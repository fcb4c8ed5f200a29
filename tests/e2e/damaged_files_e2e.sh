#!/usr/bin/env bash
# The program started once on each damaged settings or day file: cut short, of the wrong
# types, with numbers too large, with bytes that are not UTF-8, 10 MB of random bytes, a
# directory in its place, a read-only file, a read-only directory; and on a history
# database of random bytes or a directory in its place, found when the day file of
# yesterday is kept in it at start. Each time it must start
# and keep running, fall back to the defaults (settings) or a fresh day (day state), say
# when it cannot save, and whatever it writes must read back with its own decoders (and be
# the user's alone). A file it could not read and could not replace stays as it was. Read-only cases run the program
# as an unprivileged user when this script runs as root, for whom nothing is read-only.
# Usage: damaged_files_e2e.sh PATH_TO_VANTREL PATH_TO_SAVED_FILE_CHECK
set -u
APP="$1"
CHECK="$2"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
source "$ROOT/tests/e2e/faults.sh"
# The read-only cases' folders, writable again so that the work directory can be removed.
at_exit 'chmod -R u+w "$WORK" 2>/dev/null'
start_desktop 1280x800 || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL=
# An unprivileged user must reach the homes below.
chmod 755 "$WORK"
AS_USER=()
if [ "$(id -u)" -eq 0 ]; then AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi

TODAY="$(date +%Y-%m-%d)"
VALID_CONFIG="tray_hint_shown = true
work_target = '25m0s'
"
# A day state of today, valid, as the program writes it.
valid_state() { focus_state 300; }

# Yesterday's day, left by a program that did not quit: a Break, then Focus known alive
# until 11:30. Kept in the history at the next start.
YESTERDAY="$(date -d "@$(($(date +%s) - 86400))" +%Y-%m-%d)"
yesterday_state() {
    local at=()
    for t in 10:00 11:00 11:30; do at+=("$(date -d "$YESTERDAY $t" '+%Y-%m-%dT%H:%M:%S%:z')"); done
    printf "day = '%s'\nmode = 0\nwork_total = '0s'\nrest_total = '1h0m0s'\nalerted = false\n" "$YESTERDAY"
    printf "last_notify_at = ''\nsegment_milestone_at = ''\nsegment_start = '%s'\nlast_alive_at = '%s'\n\n" \
        "${at[1]}" "${at[2]}"
    printf "[[sessions]]\nmode = 1\nstart = '%s'\nend = '%s'\n\n" "${at[0]}" "${at[1]}"
    printf "[[sessions]]\nmode = 0\nstart = '%s'\nend = ''\n" "${at[1]}"
}

# The damaged files, by case: "FILE WHAT" where FILE is config, state or history.
CASES=(
    "config truncated" "config wrong-types" "config huge-numbers" "config not-utf8" "config garbage"
    "config directory" "config read-only" "config read-only-dir"
    "state truncated" "state wrong-types" "state huge-numbers" "state not-utf8" "state garbage"
    "state directory" "state read-only" "state read-only-dir" "state legacy-garbage"
    "history garbage" "history directory"
)

# damage FILE WHAT: the files of the current home for the case.
damage() {
    local dir="$HOME/.config/vantrel"
    printf '%s' "$VALID_CONFIG" >"$CONFIG"
    valid_state >"$STATE"
    local target="$CONFIG" good="$VALID_CONFIG"
    if [ "$1" = state ]; then target="$STATE" good="$(valid_state)"; fi
    if [ "$1" = history ]; then
        yesterday_state >"$STATE"
        target="$HISTORY"
    fi
    case "$2" in
        truncated) printf '%s' "$good" | head -c $(($(printf '%s' "$good" | wc -c) / 2)) >"$target" ;;
        wrong-types)
            if [ "$1" = config ]; then
                printf "tray_hint_shown = 'yes'\nwork_target = 25\nrepeat_notify = true\nlanguage = 7\n[hotkey]\nshortcut = 3\n[edge_pulse]\nenabled = 'x'\noffset_y = 'far'\n" >"$target"
            else
                printf "day = 2025\nmode = 'focus'\nwork_total = 5\nsessions = 3\n" >"$target"
            fi
            ;;
        huge-numbers)
            if [ "$1" = config ]; then
                printf "tray_hint_shown = true\nwork_target = '99999999999999999999h'\nrepeat_notify = '9223372036854775807ns'\nfullscreen_unlock = '1e308s'\n[edge_pulse]\nenabled = true\noffset_y = 9223372036854775807\n" >"$target"
            else
                valid_state | sed -e "s/^work_total = .*/work_total = '2562047h47m16.854775807s'/" \
                    -e "s/^mode = 0$/mode = 9223372036854775807/" -e "1,/^rest_total/s/^rest_total = .*/rest_total = '99999999999h'/" \
                    -e "s/^start = '.*'/start = '99999-12-31T23:59:59+14:00'/" >"$target"
            fi
            ;;
        not-utf8) printf '%s' "$good" | sed "s/true/\xff\xfe\xc3(/; s/'0s'/'\xe2\x82'/" >"$target" ;;
        garbage) head -c 10485760 /dev/urandom >"$target" ;;
        directory) rm -f "$target" && mkdir -p "$target/inside" ;;
        # A target off the list, so that the settings are rewritten at start, as they are after
        # an update; the files belong to the user the program runs as.
        read-only | read-only-dir)
            printf "tray_hint_shown = true\nwork_target = '26m0s'\n" >"$CONFIG"
            chown -R 65534:65534 "$dir" 2>/dev/null
            if [ "$2" = read-only ]; then chmod 444 "$target"; else chmod 555 "$dir"; fi
            ;;
        legacy-garbage) rm -f "$STATE" && head -c 4096 /dev/urandom >"$HOME/.config/vantrel/state.json" ;;
    esac
}

# modes_are MODE PATH...: each path has that mode, as stat prints it (700, 600).
modes_are() {
    local mode="$1" p
    shift
    for p in "$@"; do
        [ "$(stat -c %a "$p")" = "$mode" ] || { echo "  $p: mode $(stat -c %a "$p"), not $mode"; return 1; }
    done
}

fingerprint() { [ -f "$1" ] && md5sum <"$1" | cut -c1-32 || echo "not a file"; }

# run_case N: starts the program on case N's files; run_checks N judges what it did.
run_case() {
    local file="${CASES[$1]% *}" what="${CASES[$1]#* }"
    new_home "case$1"
    HISTORY="$HOME/.config/vantrel/history.sqlite3"
    damage "$file" "$what"
    fingerprint "$HISTORY" >"$WORK/case$1.history-before"
    fingerprint "$CONFIG" >"$WORK/case$1.config-before"
    fingerprint "$STATE" >"$WORK/case$1.state-before"
    if [[ "$what" == read-only* ]]; then
        chown 65534 "$XDG_RUNTIME_DIR" 2>/dev/null
        "${AS_USER[@]}" "$APP" 2>>"$LOG" &
    else
        "$APP" 2>>"$LOG" &
    fi
    PROGRAM_PIDS[case$1]=$!
}

run_checks() {
    local file="${CASES[$1]% *}" what="${CASES[$1]#* }" name="${CASES[$1]}"
    new_home "case$1"
    check "$name: the program starts" wait_for 30 ready "case$1"
    # One tick later it has saved its day, where it can.
    sleep 1.5
    check "$name: it keeps running" program_running "case$1"
    stop_program "case$1"
    local changed_config=0 changed_state=0
    [ "$(fingerprint "$CONFIG")" != "$(cat "$WORK/case$1.config-before")" ] && changed_config=1
    [ "$(fingerprint "$STATE")" != "$(cat "$WORK/case$1.state-before")" ] && changed_state=1
    reads_back() { "$CHECK" "$1" "$2" >/dev/null; }
    if [ "$changed_config" = 1 ] && [ -f "$CONFIG" ]; then
        check "$name: the config.toml it wrote reads back" reads_back config "$CONFIG"
    fi
    if [ "$changed_state" = 1 ] && [ -f "$STATE" ]; then
        check "$name: the state.toml it wrote reads back" reads_back state "$STATE"
    fi
    local changed_damaged="$changed_config"
    [ "$file" = state ] && changed_damaged="$changed_state"
    case "$file $what" in
        "config read-only-dir" | "config directory" | "state read-only-dir" | "state directory")
            check "$name: the file it could not replace is as it was" test "$changed_damaged" = 0
            check "$name: it says it cannot save" grep -qE "vantrel: .*saving $file\.toml" "$LOG"
            ;;
    esac
    if [ "$file" = config ]; then
        check "$name: the work target is the default" grep -qF '当前目标工时=30:00' "$LOG"
    fi
    local history="$HOME/.config/vantrel/history.sqlite3"
    case "$name" in
        "history garbage")
            local aside
            aside="$(find "$HOME/.config/vantrel" -name 'history.sqlite3.damaged-*' -not -name '*-wal' | head -n 1)"
            check "$name: the damaged database is moved aside as it was" \
                test "$(fingerprint "$aside")" = "$(cat "$WORK/case$1.history-before")"
            check "$name: a new history holds yesterday's two segments, and today's kept at the quit" \
                test "$("$CHECK" history "$history" 2>&1)" = "segments=3"
            # The folder was made open to all (mkdir under umask 022): closed at start.
            check "$name: the folder is the user's alone" modes_are 700 "$HOME/.config/vantrel"
            check "$name: the new history and the day it saved are the user's alone" \
                modes_are 600 "$history" "$STATE"
            ;;
        "history directory")
            check "$name: it says it cannot record the history" grep -qF "vantrel: $kRecordingHistoryFailed" "$LOG"
            check "$name: the directory in the way is left as it was" test -d "$history/inside"
            ;;
    esac
    if [ "$file" = state ] && [ "$what" != read-only ] && [ "$what" != read-only-dir ] && [ "$what" != directory ]; then
        local fields
        fields="$("$CHECK" state "$STATE" 2>&1)"
        check "$name: the day starts afresh in Focus ($fields)" \
            test "$(echo "$fields" | sed 's/ work=.*//')" = "day=$TODAY mode=0"
    fi
}

started=$SECONDS
# Four at a time: each waits mostly for the display and its first tick.
for ((first = 0; first < ${#CASES[@]}; first += 4)); do
    for ((n = first; n < first + 4 && n < ${#CASES[@]}; n++)); do run_case "$n"; done
    for ((n = first; n < first + 4 && n < ${#CASES[@]}; n++)); do run_checks "$n"; done
done
echo "${#CASES[@]} damaged files in $((SECONDS - started)) s"
figure damaged_files "${#CASES[@]}"
finish
