# The run command's last step, sourced by scripts/run (and by the test of its Ctrl+C):
# starts the program on the display there is or, with none, on a virtual one with a tray
# host and a session bus, and waits for it. Ctrl+C (SIGINT to the terminal's process
# group), SIGTERM and SIGHUP end the program first, through its own quit, and the virtual
# desktop after it: the desktop runs in sessions of its own (display.sh), out of reach of
# the terminal's Ctrl+C, since an X server that went at the same moment would take the
# program's quit with it. Needs display.sh.

# How long the program's quit may take before it is killed: it keeps its day within a few
# seconds of being asked.
LAUNCH_QUIT_SECONDS=10
LAUNCHED_PID=""

# launch_on_desktop PROGRAM: runs PROGRAM until it ends or the script is told to stop;
# returns (exits with) the program's status, or 128 + the signal that stopped the script.
launch_on_desktop() {
    trap stop_launched EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
    if [ -z "${DISPLAY:-}" ]; then
        start_desktop || exit 1
        echo "No display found: Vantrel runs on the virtual display $DISPLAY (Xvfb) with a tray host (trayer)."
        echo "Take a look with: DISPLAY=$DISPLAY import -window root shot.png   — Ctrl+C stops everything."
    fi
    "$1" &
    LAUNCHED_PID=$!
    local status=0
    wait "$LAUNCHED_PID" || status=$?
    # Ended by itself (its menu's Quit), or the wait was cut short by a signal to this
    # script: then the trap's exit runs stop_launched, which ends it.
    LAUNCHED_PID=""
    exit "$status"
}

# Runs once, whatever ended the script; nothing in it may stop it half-way. The program
# started as a background job ignores SIGINT, so it is asked to quit with SIGTERM.
stop_launched() {
    trap - EXIT INT TERM HUP
    set +e
    local pid="$LAUNCHED_PID" i
    if [ -n "$pid" ]; then
        kill -TERM "$pid" 2>/dev/null
        for i in $(seq 1 $((LAUNCH_QUIT_SECONDS * 10))); do
            process_alive "$pid" || break
            sleep 0.1
        done
        if process_alive "$pid"; then
            echo "Vantrel did not quit within $LAUNCH_QUIT_SECONDS s of being asked; it is killed" >&2
            kill -KILL "$pid" 2>/dev/null
        fi
        wait "$pid" 2>/dev/null
    fi
    stop_desktop
}
