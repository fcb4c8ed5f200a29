# Shared by the fault scripts: a home of its own for each program started, its clock moved
# by libfaketime through a file the script rewrites, and what the program saved read back
# with saved_file_check (CHECK). Needs setup.sh and WORK (new_work).
#
#   start_program NAME [OFFSET]        the program in NAME's home (setup.sh's new_home); with
#                                      OFFSET (seconds) its wall clock runs OFFSET ahead of
#                                      ours (behind when negative) until set_offset moves it;
#                                      with BOOTED_AGO set (seconds) and FRESH_BOOT naming the
#                                      preload fresh_boot_preload, the system started that
#                                      long before the program, as after a reboot
#   set_offset NAME SECONDS            moves NAME's clock to our clock + SECONDS
#   fake_now NAME                      NAME's clock now, in seconds since the epoch
#   stop_program NAME                  checks it is still running, then ends it
#   stop_programs                      ends every program still running (setup.sh's clean-up
#                                      calls it)
#   state_field NAME KEY               a top-level value of NAME's state.toml, unquoted
#   local_text ZONE EPOCH              the instant as state.toml writes it in ZONE
declare -A PROGRAM_PIDS=()

LIBFAKETIME="$(find /usr/lib /usr/lib64 -name libfaketimeMT.so.1 2>/dev/null | head -n 1)"
if [ -z "$LIBFAKETIME" ]; then
    echo "libfaketime is not installed (Debian package faketime)"
    exit 1
fi

set_offset() {
    # Written whole and renamed, so the program never reads half a line.
    printf '%+d\n' "$2" >"$WORK/clock-$1.tmp" && mv "$WORK/clock-$1.tmp" "$WORK/clock-$1"
}

fake_now() { echo $(($(date +%s) + $(cat "$WORK/clock-$1"))); }

# The boot instant is the wall clock minus the (real) time since boot: the monotonic clocks
# are left alone, so the program's timers keep real time.
start_program() {
    new_home "$1"
    if [ -n "${2:-}" ]; then
        set_offset "$1" "$2"
        local preload="$LIBFAKETIME"
        if [ -n "${BOOTED_AGO:-}" ]; then preload="$FRESH_BOOT:$preload"; fi
        launch env LD_PRELOAD="$preload${LD_PRELOAD:+:$LD_PRELOAD}" VANTREL_BOOTED_AGO="${BOOTED_AGO:-}" \
            FAKETIME_TIMESTAMP_FILE="$WORK/clock-$1" \
            FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$APP" 2>>"$LOG" &
    else
        launch "$APP" 2>>"$LOG" &
    fi
    PROGRAM_PIDS[$1]=$!
}

program_running() { kill -0 "${PROGRAM_PIDS[$1]}" 2>/dev/null; }

stop_program() {
    check "$1: the program is still running" program_running "$1"
    kill "${PROGRAM_PIDS[$1]}" 2>/dev/null
    wait "${PROGRAM_PIDS[$1]}" 2>/dev/null
    unset "PROGRAM_PIDS[$1]"
}

stop_programs() {
    local name
    for name in "${!PROGRAM_PIDS[@]}"; do
        kill "${PROGRAM_PIDS[$name]}" 2>/dev/null
        wait "${PROGRAM_PIDS[$name]}" 2>/dev/null
    done
    PROGRAM_PIDS=()
}

state_field() {
    awk -v key="$2" '/^\[\[sessions\]\]/ { exit } $1 == key { v = $3; gsub("\047", "", v); print v }' \
        "$WORK/home-$1/.config/vantrel/state.toml" 2>/dev/null
}

# An empty ZONE is the local zone.
local_text() {
    if [ -n "$1" ]; then TZ="$1" date -d "@$2" '+%Y-%m-%dT%H:%M:%S%:z'; else date -d "@$2" '+%Y-%m-%dT%H:%M:%S%:z'; fi
}

# The lines the program writes that the scripts wait for, spelled where the program's are
# (src/core/log/lines.h); the build makes this file from there and names it to each script.
source "${VANTREL_LOG_LINES:?run by ctest, which names the log_lines.sh the build made}"

# ready NAME: the program has wired everything (its hotkey included).
ready() { grep -qF "vantrel: $kReady" "$WORK/app-$1.log" 2>/dev/null; }

# figure NAME VALUE: one of the suite's figures, for the test command's summary line.
figure() {
    echo "figure: $1 $2"
    if [ -n "${VANTREL_FIGURES:-}" ]; then echo "$1 $2" >>"$VANTREL_FIGURES"; fi
}
