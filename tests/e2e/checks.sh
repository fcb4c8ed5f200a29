# Shared by the end-to-end scripts: counted checks, polling with a deadline, and what a
# user sees of the settings window and the tray (CONFIG names the config.toml in use).
PASSED=0 FAILED=0

# check DESCRIPTION COMMAND...
check() {
    local what="$1"
    shift
    if "$@"; then echo "ok   - $what"; PASSED=$((PASSED + 1)); else echo "FAIL - $what"; FAILED=$((FAILED + 1)); fi
}

# wait_for SECONDS COMMAND...: true once the command succeeds within the time.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.2
    done
}

# near A B SLACK: the numbers A and B are at most SLACK apart.
near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

# The settings window (titled "Vantrel") as the user sees it, and the tray's icons.
settings_visible() { xdotool search --onlyvisible --name '^Vantrel$' >/dev/null 2>&1; }
settings_hidden() { ! settings_visible; }
# Dismisses the settings window the way a user does: Escape in the window.
hide_settings() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null); do
        xdotool windowfocus --sync "$w" key Escape 2>/dev/null
    done
    wait_for 10 settings_hidden
}
# native_title_is TITLE: a visible window whose native titles (_NET_WM_NAME, and WM_NAME
# where set) are exactly TITLE, with nothing appended by the toolkit.
native_title_is() {
    local w
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$1\"" || continue
        xprop -id "$w" WM_NAME 2>/dev/null | grep -q ' = "' || return 0
        xprop -id "$w" WM_NAME 2>/dev/null | grep -qF " = \"$1\"" && return 0
    done
    return 1
}
icons_are() { [ "$(tray_icon_count)" -eq "$1" ]; }
# click_tray_icon BUTTON: a click on the first icon docked in the tray host (1 left, 3 right).
click_tray_icon() {
    local geom x y
    geom=$(xwininfo -root -tree | awk '/"panel"/{p=1;next} p && /[0-9]+x[0-9]+\+/ {print; exit}')
    x=$(echo "$geom" | grep -oE '\+-?[0-9]+\+-?[0-9]+ *$' | tail -1 | awk -F+ '{print $2}')
    y=$(echo "$geom" | grep -oE '\+-?[0-9]+\+-?[0-9]+ *$' | tail -1 | awk -F+ '{print $3}')
    xdotool mousemove $((x + 8)) $((y + 8)) click "$1"
}
hint_stored() { grep -q '^tray_hint_shown = true$' "$CONFIG" 2>/dev/null; }

# mode_is MODE: the day's mode in STATE (the first "mode" line, before the segment list)
# is MODE: 0 Focus, 1 Break.
mode_is() { [ "$(awk '/^\[\[sessions\]\]/ { exit } /^mode = / { print $3 }' "$STATE" 2>/dev/null)" = "$1" ]; }

# focus_state SECONDS: a state.toml whose day began with a Focus segment SECONDS ago and
# is still in it, as the program would have left it. segment_state MODE SECONDS: the same
# with a segment of MODE (0 Focus, 1 Break).
focus_state() { segment_state 0 "$1"; }
segment_state() {
    local began
    began=$(date -d "@$(($(date +%s) - $2))" '+%Y-%m-%dT%H:%M:%S%:z')
    cat <<STATE
day = '$(date '+%Y-%m-%d')'
mode = $1
work_total = '0s'
rest_total = '0s'
alerted = false
last_notify_at = ''
segment_milestone_at = ''
segment_start = '$began'
last_alive_at = '$began'

[[sessions]]
mode = $1
start = '$began'
end = ''
STATE
}

# finish: the closing line and the exit status.
finish() {
    echo "$PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}

# click_prompt_snooze: a click on the full-screen prompt's Snooze button, the one below the
# accent-coloured Start Break (#3b82f6 once unlocked) in the prompt window that shows its
# face: 12 px of gap, then the middle of a 44 px button. The buttons are 240 px wide about
# the middle: the column 100 px left of it crosses them clear of their labels.
click_prompt_snooze() {
    local id width x y
    for id in $(xdotool search --onlyvisible --name '^Time to stretch$' 2>/dev/null); do
        import -window "$id" "$WORK/prompt.png" 2>/dev/null || continue
        width=$(identify -format '%w' "$WORK/prompt.png")
        x=$((width / 2 - 100))
        y=$(convert "$WORK/prompt.png" -crop "1x+$x+0" +repage txt:- 2>/dev/null |
            awk -F'[,: ]+' '/#3B82F6/ { print $2 }' |
            awk 'NR == 1 { start = $1 } NR > 1 && $1 != prev + 1 { exit } { prev = $1 } END { if (NR) print prev + 12 + 22 }')
        if [ -n "$y" ]; then
            xdotool mousemove --window "$id" "$x" "$y" click 1
            return
        fi
    done
    return 1
}
