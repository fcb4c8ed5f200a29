# Helpers for running the tray app without a real desktop: a virtual X display (Xvfb),
# a private session bus and a tray host (trayer). Sourced by scripts/run and the
# end-to-end tests (through tests/e2e/setup.sh); every started process is remembered and
# stopped by stop_desktop.
# Each runs in a session of its own (setsid, in place: a script's background job leads no
# process group), so a terminal's Ctrl+C reaches only the script and the program, never
# the X server the program still needs while it quits.

DESKTOP_PIDS=()

# start_display [WIDTHxHEIGHT]: a virtual X display alone; exports DISPLAY.
start_display() {
    local size="${1:-1920x1080}" fifo display
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    # -displayfd lets Xvfb pick a free display number and tell us which.
    setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    DESKTOP_PIDS+=($!)
    read -r -t 20 display <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$display"
}

# start_desktop [WIDTHxHEIGHT]: exports DISPLAY and DBUS_SESSION_BUS_ADDRESS. Call it
# before starting anything else of the desktop: a tray host that does not come up is tried
# again, up to three times, on a new display (stop_desktop ends what the last try started).
start_desktop() {
    local attempt
    for attempt in 1 2 3; do
        start_desktop_once "$@" && return 0
        stop_desktop
    done
    return 1
}

start_desktop_once() {
    start_display "$@" || return 1
    eval "$(dbus-launch --sh-syntax)"
    DESKTOP_PIDS+=("$DBUS_SESSION_BUS_PID")
    setsid trayer --edge bottom --align right --widthtype request --height 30 --transparent false \
        >/dev/null 2>&1 &
    DESKTOP_PIDS+=($!)
    # The tray host is there once its panel window exists; a busy machine (builds beside
    # it) can take many seconds.
    local i trayer=$!
    for i in $(seq 1 600); do
        xwininfo -root -tree 2>/dev/null | grep -q '"panel"' && return 0
        if ! kill -0 "$trayer" 2>/dev/null; then
            echo "the tray host (trayer) exited before showing its panel on $DISPLAY" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "the tray host (trayer) did not start within a minute on $DISPLAY" >&2
    return 1
}

# start_window_manager: a real window manager (openbox) on DISPLAY, there once it names
# itself on the root window (_NET_SUPPORTING_WM_CHECK): it stacks, focuses and makes windows
# full-screen as a desktop's does.
start_window_manager() {
    setsid openbox --sm-disable >/dev/null 2>&1 &
    DESKTOP_PIDS+=($!)
    local i
    for i in $(seq 1 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "the window manager (openbox) did not start on $DISPLAY" >&2
    return 1
}

# Safe under `set -e` and in an exit trap. The bus daemon is no child of ours (dbus-launch
# starts it in a session of its own, out of reach of a terminal's Ctrl+C), so each process is
# waited for by its pid, and killed for good when it has not ended after a few seconds.
stop_desktop() {
    local pid i
    for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${DESKTOP_PIDS[@]}"; do
        for i in $(seq 1 50); do
            process_alive "$pid" || break
            sleep 0.1
        done
        if process_alive "$pid"; then kill -KILL "$pid" 2>/dev/null || true; fi
        wait "$pid" 2>/dev/null || true
    done
    DESKTOP_PIDS=()
}

# A process that has exited but is not yet reaped (a zombie) counts as ended.
process_alive() {
    local stat
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
    stat="${stat##*) }"  # the state follows the command name in parentheses
    [ -n "$stat" ] && [ "${stat:0:1}" != "Z" ]
}

# Icons docked in the tray: the direct children of trayer's panel larger than 1x1.
tray_icon_count() {
    xwininfo -root -tree 2>/dev/null | awk '
        /"panel"/ { inpanel = 1; depth = match($0, /[^ ]/); child = 0; next }
        inpanel {
            d = match($0, /[^ ]/)
            if (d <= depth) { inpanel = 0; next }
            if (!match($0, /[0-9]+x[0-9]+\+/)) next
            if (child == 0) child = d
            if (d != child) next
            split(substr($0, RSTART, RLENGTH - 1), wh, "x")
            if (wh[1] > 1 && wh[2] > 1) n++
        }
        END { print n + 0 }'
}
