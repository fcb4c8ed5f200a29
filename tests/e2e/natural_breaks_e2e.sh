#!/usr/bin/env bash
# Natural breaks as the user meets them, on a virtual display with a tray host: the X server's
# own idle counter is the clock, so the script drives it with real input (xdotool) and waits
# the shortest idle time there is (1 min). Two programs share the display, each with a home of
# its own: one counts a minute without input as a Break, the other has the setting off.
# With it on, Focus becomes a Break that begins at the last input, and input brings Focus back,
# beginning at that input. With it off, nothing changes.
# Usage: natural_breaks_e2e.sh PATH_TO_VANTREL [SCREENSHOT_DIR]
set -u
APP="$1"
SHOTS="${2:-}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"
source "${VANTREL_LOG_LINES:?run by ctest, which names the log_lines.sh the build made}"

new_work
start_desktop 1280x800 || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL=
ON_PID="" OFF_PID=""
end_at_exit ON_PID OFF_PID

# start_app NAME IDLE_AFTER: a fresh home whose day began with a Focus segment 30 s ago.
start_app() {
    new_home "$1"
    printf "tray_hint_shown = true\n\n[away]\nidle_after = '%s'\n" "$2" >"$CONFIG"
    focus_state 30 >"$STATE"
    "$APP" 2>"$LOG" &
}
start_app on 1m0s
ON_PID=$! ON_STATE="$STATE" ON_LOG="$LOG"
start_app off 0s
OFF_PID=$! OFF_STATE="$STATE" OFF_LOG="$LOG"
ready() { grep -qF "vantrel: $kReady" "$1" 2>/dev/null; }
check "both programs start" wait_for 60 eval 'ready "$ON_LOG" && ready "$OFF_LOG"'

# state_of FILE KEY: a top-level value of a state.toml, without its quotes.
state_of() { awk -v k="$2" '/^\[\[sessions\]\]/ { exit } $1 == k { gsub("'"'"'", "", $3); print $3 }' "$1" 2>/dev/null; }
segments_in() { grep -c '^\[\[sessions\]\]$' "$1" 2>/dev/null; }
# starts_near FILE EPOCH: the running segment began within 3 s of EPOCH.
starts_near() { near "$(date -d "$(state_of "$1" segment_start)" +%s)" "$2" 3; }
mode_of() { [ "$(state_of "$1" mode)" = "$2" ]; }
# The Focus segment before the Break ended where the Break began.
focus_ends_where_break_begins() {
    local ends
    ends=$(awk '/^end = / { gsub("'"'"'", "", $3); e[n++] = $3 } END { print e[n - 2] }' "$1")
    [ "$ends" = "$(state_of "$1" segment_start)" ]
}

echo "# a minute without input"
xdotool mousemove 200 200
LAST_INPUT=$(date +%s)
check "the program that counts idle time turns Focus into a Break within 75 s" wait_for 75 mode_of "$ON_STATE" 1
check "  the Break begins at the last input" starts_near "$ON_STATE" "$LAST_INPUT"
check "  the Focus segment before it ends there" focus_ends_where_break_begins "$ON_STATE"
check "  it says so" grep -qF "vantrel: ${kIdleBreakBegan}" "$ON_LOG"
[ -n "$SHOTS" ] && import -window root "$SHOTS/natural-break.png" 2>/dev/null && echo "screenshot: $SHOTS/natural-break.png"
check "the program with the setting off stays in Focus" mode_of "$OFF_STATE" 0
check "  in its one segment" test "$(segments_in "$OFF_STATE")" -eq 1

echo "# input comes back"
xdotool mousemove 400 300
BACK=$(date +%s)
check "Focus comes back within 5 s" wait_for 5 mode_of "$ON_STATE" 0
check "  beginning at that input" starts_near "$ON_STATE" "$BACK"
check "  after the Break" test "$(segments_in "$ON_STATE")" -eq 3
check "  it says so" grep -qF "vantrel: ${kIdleBreakEnded}" "$ON_LOG"
check "the program with the setting off still has its one Focus segment" \
    eval 'mode_of "$OFF_STATE" 0 && test "$(segments_in "$OFF_STATE")" -eq 1'
finish
