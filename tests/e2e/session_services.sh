# Shared by the scripts that need lock and sleep on private buses: fake_session_services on
# the private "system" and session buses (setup.sh's start_private_buses), driven through a
# FIFO. Needs setup.sh.
#
#   start_session_services PROGRAM   starts it on them; true once it printed "ready"
#   tell_services COMMAND            one command ("lock", "sleep", "screensaver true", ...);
#                                    true once the services said it was sent
#   stop_session_services            the end of its input (setup.sh's clean-up calls it)
SERVICES_PID=""
SERVICES_FD=""
SERVICES_TOLD=0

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
