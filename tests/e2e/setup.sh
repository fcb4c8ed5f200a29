# The opening every end-to-end script shares, sourced first (ROOT names the checkout): the
# checks (checks.sh) and the virtual desktop (scripts/lib/display.sh), a work directory, a
# home in it, private buses, a Wine prefix, and one clean-up at exit that stops what the
# script started and removes the work directory.
#
#   new_work [CACHE_NAME]            WORK, a new directory under TMPDIR; with CACHE_NAME, one
#                                    named after it under the user's cache directory instead
#                                    (a Wine prefix and two builds are too large for a small /tmp)
#   new_home [NAME]                  a fresh HOME in WORK (home-NAME, or home) with its own
#                                    XDG_RUNTIME_DIR; CONFIG, STATE and LOG name its config.toml,
#                                    its state.toml and the program's log (app-NAME.log, app.log)
#   at_exit COMMAND                  a step of the script's own clean-up, a command line run at
#                                    exit; the steps run the latest first
#   end_at_exit VAR...               at exit, the processes whose ids the variables then hold
#                                    (none when empty) are ended, in the order named
#   launch COMMAND... &              a background job that becomes the command, so $! is its id;
#                                    it holds none of this shell's FIFOs open (session_services.sh)
#   start_notification_server PROGRAM  the stand-in notification server (fake_notification_server)
#                                    on the session bus, recording each notification as a line of
#                                    RECORD; SERVER_PID, ended at exit
#   start_private_bus system|session [SERVICE_DIR]
#                                    a bus daemon of the run's own, its address exported as
#                                    DBUS_SYSTEM_BUS_ADDRESS or DBUS_SESSION_BUS_ADDRESS; with
#                                    SERVICE_DIR it starts the services described there when they
#                                    are first asked for
#   start_private_buses              both
#   bus_ask system|session METHOD [ARG...]  one question to that bus itself; its one-value reply
#                                    ("true", a process id), or nothing when it answered an error
#   stop_private_bus NAME, stop_private_buses  the bus and the services it started itself
#   new_wine_prefix                  a fresh Wine prefix in WORK (WINEPREFIX), no prompts
#   wine_session_tool                the path of send_session_message.exe (lock, unlock, suspend,
#                                    resume, end-session, input), built in WORK at the first call
#   wine_user_input                  input in the Wine session now (a mouse moved by nothing):
#                                    Wine counts the time since the system started as idle until
#                                    then, which a program counting idle time as a Break would
#                                    take for an absence
#
# The clean-up runs once, in this order: Wine's server where a prefix was made (it ends every
# Windows program at once), the programs faults.sh started, the script's own steps, the session
# services (session_services.sh), the private buses, the desktop, and the work directory.
source "$ROOT/scripts/lib/display.sh"
source "$ROOT/tests/e2e/checks.sh"

WORK=""
EXIT_STEPS=()
WINE_PREFIX_MADE=0
declare -A BUS_PIDS=() BUS_SERVICE_DIRS=()

new_work() {
    if [ -n "${1:-}" ]; then
        local cache="${XDG_CACHE_HOME:-${HOME:-/root}/.cache}"
        mkdir -p "$cache"
        WORK="$(mktemp -d "$cache/$1.XXXXXX")"
    else
        WORK="$(mktemp -d)"
    fi
}

new_home() {
    local suffix="${1:+-$1}"
    export HOME="$WORK/home$suffix" XDG_RUNTIME_DIR="$WORK/run$suffix"
    mkdir -p "$HOME/.config/vantrel"
    [ -d "$XDG_RUNTIME_DIR" ] || mkdir -m 700 "$XDG_RUNTIME_DIR"
    CONFIG="$HOME/.config/vantrel/config.toml" STATE="$HOME/.config/vantrel/state.toml"
    LOG="$WORK/app$suffix.log"
}

at_exit() { EXIT_STEPS+=("$1"); }

end_at_exit() { at_exit "end_processes_in $*"; }

end_processes_in() {
    local var
    for var in "$@"; do
        if [ -n "${!var:-}" ]; then end_process "${!var}"; fi
    done
}

# end_process PID: asked to end (SIGTERM), killed for good when it has not after five seconds,
# and reaped when it is a child of this shell.
end_process() {
    local i
    kill "$1" 2>/dev/null
    for i in $(seq 1 50); do
        process_alive "$1" || break
        sleep 0.1
    done
    if process_alive "$1"; then kill -KILL "$1" 2>/dev/null; fi
    wait "$1" 2>/dev/null
}

# Nothing in it may stop it half-way: every step runs whatever the one before did.
clean_up() {
    set +e
    trap - EXIT
    if [ "$WINE_PREFIX_MADE" -eq 1 ]; then timeout 30 wineserver -k >/dev/null 2>&1; fi
    if declare -F stop_programs >/dev/null; then stop_programs; fi
    local i
    for ((i = ${#EXIT_STEPS[@]} - 1; i >= 0; i--)); do eval "${EXIT_STEPS[$i]}"; done
    if declare -F stop_session_services >/dev/null; then stop_session_services; fi
    stop_private_buses
    stop_desktop
    if [ -n "$WORK" ]; then rm -rf "$WORK"; fi
}
trap clean_up EXIT

launch() {
    if declare -F without_fifos >/dev/null; then without_fifos "$@"; else exec "$@"; fi
}

# start_notification_server SERVER [--actions]: the stand-in server, recording to RECORD.
start_notification_server() {
    RECORD="$WORK/notifications.txt"
    : >"$RECORD"
    launch "$1" "$RECORD" "${@:2}" >"$WORK/server.out" 2>&1 &
    SERVER_PID=$!
    end_at_exit SERVER_PID
    server_ready() { grep -q '^ready$' "$WORK/server.out"; }
    wait_for 10 server_ready || {
        echo "the notification server did not start"
        cat "$WORK/server.out"
        exit 1
    }
}

# What the notification server recorded: how many notifications, and whether one came.
notifications() { grep -c . "$RECORD"; }
notified() { [ "$(notifications)" -ge 1 ]; }

# stop_app: ends the program started as APP_PID. A fault, such as a sanitizer's report in the
# sanitize build, ends the program early: that is a failed check.
stop_app() {
    check "the program is still running when it is stopped" kill -0 "$APP_PID"
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}

# Anyone on the bus may own any name and hear everything: the stand-ins own the system's
# names, and the tests listen in.
start_private_bus() {
    local conf="$WORK/$1-bus.conf" services=""
    if [ -n "${2:-}" ]; then services="  <servicedir>$2</servicedir>"; fi
    cat >"$conf" <<CONF
<busconfig>
  <type>$1</type>
  <listen>unix:tmpdir=$WORK</listen>
$services
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    : >"$WORK/$1-bus.address"
    dbus-daemon --config-file="$conf" --nofork --print-address=3 3>"$WORK/$1-bus.address" \
        >>"$WORK/$1-bus.log" 2>&1 &
    BUS_PIDS[$1]=$!
    BUS_SERVICE_DIRS[$1]="${2:-}"
    private_bus_listening() { [ -s "$WORK/$1-bus.address" ]; }
    wait_for 10 private_bus_listening "$1" || {
        echo "the $1 bus did not start"
        cat "$WORK/$1-bus.log"
        return 1
    }
    local address
    address="$(head -n 1 "$WORK/$1-bus.address")"
    if [ "$1" = system ]; then
        export DBUS_SYSTEM_BUS_ADDRESS="$address"
    else
        export DBUS_SESSION_BUS_ADDRESS="$address"
    fi
}

start_private_buses() { start_private_bus system && start_private_bus session; }

bus_ask() {
    dbus-send --bus="$(head -n 1 "$WORK/$1-bus.address")" --print-reply=literal \
        --dest=org.freedesktop.DBus /org/freedesktop/DBus "org.freedesktop.DBus.$2" "${@:3}" 2>/dev/null | awk '{ print $NF }'
}

# The services a bus started are no children of this script: each is ended by the process id
# the bus gives for its name, before the bus goes (they would also quit with it).
stop_private_bus() {
    [ -n "${BUS_PIDS[$1]:-}" ] || return 0
    local file name pid
    for file in "${BUS_SERVICE_DIRS[$1]:-/nonexistent}"/*.service; do
        [ -f "$file" ] || continue
        name="$(sed -n 's/^Name=//p' "$file")"
        pid="$(bus_ask "$1" GetConnectionUnixProcessID "string:$name")"
        if [ -n "$pid" ]; then end_process "$pid"; fi
    done
    kill "${BUS_PIDS[$1]}" 2>/dev/null
    wait "${BUS_PIDS[$1]}" 2>/dev/null
    unset "BUS_PIDS[$1]" "BUS_SERVICE_DIRS[$1]"
}

stop_private_buses() {
    local name
    for name in "${!BUS_PIDS[@]}"; do stop_private_bus "$name"; done
}

new_wine_prefix() {
    export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEARCH=win64
    # No Mono or Gecko download prompt, no menu entries: nothing waits for a person.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    WINE_PREFIX_MADE=1
    echo "# creating a Wine prefix"
    timeout 300 wineboot -i >"$WORK/wineboot.log" 2>&1
    timeout 120 wineserver -w
}

wine_session_tool() {
    local tool="$WORK/send_session_message.exe"
    if [ ! -f "$tool" ]; then
        x86_64-w64-mingw32-g++ -O1 -static -o "$tool" "$ROOT/tests/e2e/send_session_message.cpp" -luser32 \
            >"$WORK/send-build.log" 2>&1 || cat "$WORK/send-build.log" >&2
    fi
    echo "$tool"
}

wine_user_input() { wine "$(wine_session_tool)" input; }
