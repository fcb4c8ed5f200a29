# Shared by the scripts that need lock and sleep on private buses: a private "system" bus
# and a private session bus, and fake_session_services on them, driven through a FIFO.
# Needs WORK (a scratch directory) and wait_for (checks.sh).
#
#   start_private_buses              exports DBUS_SYSTEM_BUS_ADDRESS, DBUS_SESSION_BUS_ADDRESS
#   start_private_bus system|session one of them (its address in $WORK/NAME-bus.address),
#                                    e.g. beside a desktop's own session bus
#   start_session_services PROGRAM   starts it on them; true once it printed "ready"
#   tell_services COMMAND            one command ("lock", "sleep", "screensaver true", ...);
#                                    true once the services said it was sent
#   stop_session_services, stop_private_buses
BUS_PIDS=()
SERVICES_PID=""
SERVICES_FD=""
SERVICES_TOLD=0

# start_private_bus NAME: a bus daemon of its own; its address in $WORK/NAME-bus.address.
start_private_bus() {
    local conf="$WORK/$1-bus.conf"
    cat >"$conf" <<CONF
<busconfig>
  <type>$1</type>
  <listen>unix:tmpdir=$WORK</listen>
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
    BUS_PIDS+=($!)
    private_bus_listening() { [ -s "$WORK/$1-bus.address" ]; }
    wait_for 10 private_bus_listening "$1" || { echo "the $1 bus did not start"; cat "$WORK/$1-bus.log"; return 1; }
}

start_private_buses() {
    start_private_bus system && start_private_bus session || return 1
    DBUS_SYSTEM_BUS_ADDRESS="$(head -n 1 "$WORK/system-bus.address")"
    DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$WORK/session-bus.address")"
    export DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
}

stop_private_buses() {
    local pid
    for pid in "${BUS_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    BUS_PIDS=()
}

# without_fifos COMMAND...: runs it without the write ends of the FIFOs this shell holds
# open, so that closing one here is the end of input for its reader.
without_fifos() {
    local fd
    for fd in $(ls /proc/$BASHPID/fd); do
        [ "$fd" -gt 9 ] && eval "exec $fd>&-"
    done
    exec "$@"
}

start_session_services() {
    rm -f "$WORK/services.in"
    mkfifo "$WORK/services.in"
    (without_fifos "$1" <"$WORK/services.in" >"$WORK/services.out" 2>"$WORK/services.err") &
    SERVICES_PID=$!
    # Held open here, so the services see the end of their input only when stopped.
    exec {SERVICES_FD}>"$WORK/services.in"
    SERVICES_TOLD=0
    services_ready() { grep -q '^ready$' "$WORK/services.out"; }
    wait_for 10 services_ready || { echo "the session services did not start"; cat "$WORK/services.err"; return 1; }
}

tell_services() {
    SERVICES_TOLD=$((SERVICES_TOLD + 1))
    echo "$*" >&"$SERVICES_FD"
    services_sent() { [ "$(grep -c '^sent ' "$WORK/services.out")" -ge "$SERVICES_TOLD" ]; }
    wait_for 5 services_sent || { cat "$WORK/services.err"; return 1; }
}

stop_session_services() {
    [ -n "$SERVICES_PID" ] || return 0
    exec {SERVICES_FD}>&-
    wait "$SERVICES_PID" 2>/dev/null
    SERVICES_PID=""
}
