#!/usr/bin/env bash
# Lock and sleep as a Linux desktop tells them, heard by WatchPowerEvents: private system
# and session buses, stand-ins for logind and the screensavers, and a program that prints
# each event it is given (power_events_probe).
# Usage: power_events_dbus.sh PATH_TO_POWER_EVENTS_PROBE PATH_TO_FAKE_SESSION_SERVICES
set -u
PROBE="$1"
SERVICES="$2"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"
source "$ROOT/tests/e2e/session_services.sh"

new_work
PROBE_PID="" PROBE_FD=""
at_exit stop_probe
export VANTREL_DEBUG=1

# start_probe [VAR=VALUE...]: the probe, with those variables set for it alone.
start_probe() {
    rm -f "$WORK/probe.in"
    mkfifo "$WORK/probe.in"
    # Appended to, so that emptying the file here starts it afresh.
    : >"$WORK/probe.out"
    (without_fifos env "$@" "$PROBE" <"$WORK/probe.in" >>"$WORK/probe.out" 2>"$WORK/probe.err") &
    PROBE_PID=$!
    exec {PROBE_FD}>"$WORK/probe.in"
}
# stop_probe: the end of its input; a fault on the way out (a sanitizer's report in the
# sanitize build) fails the run.
stop_probe() {
    [ -n "$PROBE_PID" ] || return 0
    exec {PROBE_FD}>&-
    wait "$PROBE_PID" 2>/dev/null
    local code=$?
    PROBE_PID=""
    if [ "$code" -ne 0 ]; then
        echo "FAIL - the probe ended with exit code $code"
        FAILED=$((FAILED + 1))
        tail -n 30 "$WORK/probe.err"
    fi
}
tell_probe() { echo "$1" >&"$PROBE_FD"; }
# What the probe printed since it started, as one text.
probe_said() { [ "$(cat "$WORK/probe.out")" = "$1" ]; }
probe_watching() { wait_for 10 probe_said "watching"; }
probe_logged() { grep -qF "vantrel: power events: $1" "$WORK/probe.err"; }

start_private_buses || exit 1

echo "# nothing serves lock or sleep yet"
start_probe XDG_SESSION_ID=c1
check "listening starts on buses without any of the services" probe_watching
check "the missing login session is logged in debug mode" probe_logged "no login session to listen to"
# Signals from a program that does not own the services' names are not taken for theirs.
dbus-send --bus="$DBUS_SESSION_BUS_ADDRESS" --type=signal /org/freedesktop/ScreenSaver \
    org.freedesktop.ScreenSaver.ActiveChanged boolean:true
dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --type=signal /org/freedesktop/login1 \
    org.freedesktop.login1.Manager.PrepareForSleep boolean:true
start_session_services "$SERVICES" || exit 1
# One bus at a time: two buses keep no order between them.
tell_services "screensaver false"
check "a screensaver that starts later is heard, an impostor's signal is not" \
    wait_for 10 probe_said "$(printf 'watching\nunlock')"
tell_services "wake"
check "logind starting later is heard, an impostor's signal is not" \
    wait_for 10 probe_said "$(printf 'watching\nunlock\nresume')"
stop_probe

echo "# each signal as its event, on the main thread"
start_probe XDG_SESSION_ID=c1
probe_watching
while read -r event command; do
    : >"$WORK/probe.out"
    tell_services "$command"
    check "\"$command\" arrives as $event, once" wait_for 5 probe_said "$event"
done <<'CASES'
lock      lock
unlock    unlock
suspend   sleep
resume    wake
lock      locked-hint true
unlock    locked-hint false
lock      screensaver true
unlock    screensaver false
lock      screensaver true /ScreenSaver
unlock    screensaver false /ScreenSaver
lock      gnome-screensaver true
unlock    gnome-screensaver false
CASES
for source in "logind's PrepareForSleep (running)" "login session /org/freedesktop/login1/session/c1" \
    "org.freedesktop.ScreenSaver at /org/freedesktop/ScreenSaver (running)" \
    "org.freedesktop.ScreenSaver at /ScreenSaver" "org.gnome.ScreenSaver at /org/gnome/ScreenSaver"; do
    check "debug mode logs listening to $source" probe_logged "listening to $source"
done

echo "# a burst keeps its order"
: >"$WORK/probe.out"
for command in sleep lock "locked-hint true" wake unlock "locked-hint false" lock unlock; do
    echo "$command" >&"$SERVICES_FD"
done
SERVICES_TOLD=$((SERVICES_TOLD + 8))
check "eight signals sent at once arrive as eight events in their order" \
    wait_for 10 probe_said "$(printf 'suspend\nlock\nlock\nresume\nunlock\nunlock\nlock\nunlock')"

echo "# listening ends with the watcher"
: >"$WORK/probe.out"
tell_probe stop
wait_for 5 probe_said "stopped"
tell_services lock
tell_probe watch
wait_for 5 probe_said "$(printf 'stopped\nwatching')"
tell_services unlock
check "a lock told while no watcher lives is never delivered, a new watcher hears once" \
    wait_for 5 probe_said "$(printf 'stopped\nwatching\nunlock')"
stop_probe

echo "# the login session found without XDG_SESSION_ID or with one logind does not know"
for id in "" c9; do
    start_probe XDG_SESSION_ID="$id"
    probe_watching
    tell_services lock
    check "XDG_SESSION_ID=\"$id\": the session's lock is heard through GetSessionByPID" \
        wait_for 5 probe_said "$(printf 'watching\nlock')"
    stop_probe
done

echo "# one bus missing, then both"
start_probe DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/no-such-bus"
check "listening starts with the session bus alone" probe_watching
check "the missing system bus is logged" probe_logged "not heard from the system bus"
tell_services "screensaver true"
check "the screensaver is heard without a system bus" wait_for 5 probe_said "$(printf 'watching\nlock')"
stop_probe

start_probe DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/no-such-bus" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-such-bus"
exec {PROBE_FD}>&-
wait "$PROBE_PID"
code=$?
PROBE_PID=""
check "without any bus, listening fails (exit code 3)" test "$code" -eq 3
no_bus_error() { grep -q '^error: no lock or sleep events can be heard (system bus: .*; session bus: .*)$' "$WORK/probe.out"; }
check "and says that neither bus was reached" no_bus_error

finish
