#!/usr/bin/env bash
# Three days of use under a clock moved by libfaketime, with a quit, a crash and a restart
# between them, then the history exported the way a user does it (the Time table's
# "Export CSV…", a save dialog): the file holds each segment of the three days once, with
# the ends the program knew. A Break the clock set up to be the running one is not in it.
# Usage: history_e2e.sh PATH_TO_VANTREL PATH_TO_SAVED_FILE_CHECK PATH_TO_FRESH_BOOT_PRELOAD
set -u
APP="$1"
CHECK="$2"
FRESH_BOOT="$3"
# The system started long before the first day: no start is taken for one after a reboot,
# whatever this machine's uptime.
BOOTED_AGO=$((10 * 86400))
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
source "$ROOT/tests/e2e/faults.sh"
start_desktop 1280x800 || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL= TZ=UTC

new_home h
printf "tray_hint_shown = true\nlanguage = 'en_US'\n\n[hotkey]\nshortcut = 'CmdOrCtrl+Shift+F8'\naction = 'toggle'\n" >"$CONFIG"

# Three days before today's date, so the week chart shows them all.
day_before() { date -d "@$(($(date +%s) - $1 * 86400))" +%Y-%m-%d; }
DAY1="$(day_before 3)" DAY2="$(day_before 2)" DAY3="$(day_before 1)"
epoch() { date -d "$1" +%s; }
# at DAY HH:MM: moves the program's clock there.
at() { set_offset h $(($(epoch "$1 $2:00") - $(date +%s))); }
starts() { grep -cF "vantrel: $kReady" "$LOG" 2>/dev/null; }
started_at() {
    local before
    before=$(starts)
    start_program h $(($(epoch "$1 $2:00") - $(date +%s)))
    wait_for 20 eval '[ "$(starts)" -gt '"${before:-0}"' ]'
}
toggle_to() {
    sleep 1.2  # two presses within a second are one
    xdotool key ctrl+shift+F8
    wait_for 10 mode_is "$1"
}
# Quit from the tray icon's menu, as a user does: its last item.
quit_by_menu() {
    local pid="${PROGRAM_PIDS[h]}" try
    for try in 1 2 3; do
        click_tray_icon 3
        sleep 0.8
        xdotool key Up Return
        wait_for 10 eval '! kill -0 '"$pid"' 2>/dev/null' && break
        xdotool key Escape Escape
    done
    wait "$pid" 2>/dev/null
    unset "PROGRAM_PIDS[h]"
}

echo "# day 1: Focus, a Break, Focus, then Quit"
check "day 1 starts" started_at "$DAY1" 09:00
at "$DAY1" 10:00 && check "a Break at 10:00" toggle_to 1
at "$DAY1" 10:15 && check "Focus at 10:15" toggle_to 0
at "$DAY1" 12:00
sleep 1
quit_by_menu

echo "# day 2: Focus, a Break, then the program is killed"
check "day 2 starts" started_at "$DAY2" 08:00
at "$DAY2" 09:30 && check "a Break at 09:30" toggle_to 1
at "$DAY2" 09:45
# The program is known alive at its saves, every 30 s: the killed Break lasted until the last.
alive_since() { [ "$(date -d "$(state_field h last_alive_at)" +%s)" -ge "$(epoch "$1")" ]; }
check "the Break is saved as alive at 09:45" wait_for 40 alive_since "$DAY2 09:45:00"
kill -9 "${PROGRAM_PIDS[h]}"
wait "${PROGRAM_PIDS[h]}" 2>/dev/null
unset "PROGRAM_PIDS[h]"

echo "# day 3: a Break, Focus, a restart during it, then a Break still running"
check "day 3 starts" started_at "$DAY3" 07:00
at "$DAY3" 08:00 && check "a Break at 08:00" toggle_to 1
at "$DAY3" 08:10 && check "Focus at 08:10" toggle_to 0
at "$DAY3" 08:20
sleep 1
quit_by_menu
check "day 3 goes on after a restart" started_at "$DAY3" 08:30
at "$DAY3" 09:00 && check "a Break at 09:00" toggle_to 1

echo "# export"
EXPORT="$WORK/export.csv"
# The settings window from the tray icon, then its third tab and the export's access key.
open_settings() {
    click_tray_icon 1
    wait_for 10 settings_visible
}
dialog_visible() { xdotool search --onlyvisible --name '^Export history$' >/dev/null 2>&1; }
check "the settings window opens from the tray icon" open_settings
w=$(xdotool search --onlyvisible --name '^Vantrel$' | head -n 1)
xdotool windowfocus --sync "$w" key ctrl+Tab ctrl+Tab
sleep 1
import -window root "$WORK/time-table.png" 2>/dev/null
xdotool key alt+e
check "Export CSV… opens a save dialog" wait_for 10 dialog_visible
d=$(xdotool search --onlyvisible --name '^Export history$' | head -n 1)
xdotool windowfocus --sync "$d" key ctrl+a
xdotool type --delay 20 "$EXPORT"
xdotool key Return
check "the history is written where the dialog said" wait_for 10 test -s "$EXPORT"
[ -n "${VANTREL_HISTORY_SHOTS:-}" ] && cp "$WORK/time-table.png" "$VANTREL_HISTORY_SHOTS"

# What the database holds, read with the program's own decoders: the same rows, since every
# segment of today but the running one has closed and been written.
sleep 1
check "the export holds what the history holds" \
    cmp -s "$EXPORT" <("$CHECK" history-csv "$HOME/.config/vantrel/history.sqlite3")

# rows_match: each row of the export is the segment expected in its place, within a few
# seconds (the keys are pressed after the clock is moved; a killed program is known alive
# until its last save, up to 30 s before).
rows_match() {
    local expected=(
        "focus $DAY1 09:00 $DAY1 10:00 5"
        "break $DAY1 10:00 $DAY1 10:15 5"
        "focus $DAY1 10:15 $DAY1 12:00 10"
        "focus $DAY2 08:00 $DAY2 09:30 5"
        "break $DAY2 09:30 $DAY2 09:45 35"
        "focus $DAY3 07:00 $DAY3 08:00 5"
        "break $DAY3 08:00 $DAY3 08:10 5"
        "focus $DAY3 08:10 $DAY3 09:00 5"
    )
    local header rows i mode d1 t1 d2 t2 tol got_mode got_start got_end got_seconds got_auto s e ok
    header="$(head -n 1 "$EXPORT" | tr -d '\r')"
    [ "$header" = "mode,start,end,seconds,automatic" ] || { echo "  header: $header"; return 1; }
    mapfile -t rows < <(tail -n +2 "$EXPORT" | tr -d '\r')
    [ "${#rows[@]}" -eq "${#expected[@]}" ] || { echo "  ${#rows[@]} rows:"; printf '    %s\n' "${rows[@]}"; return 1; }
    for i in "${!expected[@]}"; do
        read -r mode d1 t1 d2 t2 tol <<<"${expected[$i]}"
        IFS=, read -r got_mode got_start got_end got_seconds got_auto <<<"${rows[$i]}"
        s=$(date -d "$got_start" +%s) e=$(date -d "$got_end" +%s)
        ok=1
        [ "$got_mode" = "$mode" ] || ok=0
        near "$s" "$(epoch "$d1 $t1:00")" 5 || ok=0
        near "$e" "$(epoch "$d2 $t2:00")" "$tol" || ok=0
        near "$got_seconds" $((e - s)) 1 || ok=0
        [ "$got_auto" = false ] || ok=0
        if [ "$ok" -eq 0 ]; then
            echo "  row $((i + 1)): ${rows[$i]}; expected ${expected[$i]}"
            return 1
        fi
    done
}
check "the export holds each segment of the three days once, the running Break left out" rows_match

stop_program h
[ "$FAILED" -eq 0 ] || { echo "the program's log:"; tail -n 40 "$LOG"; }
finish
