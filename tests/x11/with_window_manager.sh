#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own with a real window manager (openbox)
# and a private session bus. Usage: with_window_manager.sh PROGRAM [ARGS...]
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/lib/display.sh"
trap stop_desktop EXIT
start_display 800x600 || exit 1

# The bus prints its address once it listens.
BUS_ADDRESS_FILE="$(mktemp)"
setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$BUS_ADDRESS_FILE" >/dev/null 2>&1 &
DESKTOP_PIDS+=($!)
for _ in $(seq 1 100); do
    [ -s "$BUS_ADDRESS_FILE" ] && break
    sleep 0.1
done
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$BUS_ADDRESS_FILE")"
rm -f "$BUS_ADDRESS_FILE"
if [ -z "$DBUS_SESSION_BUS_ADDRESS" ]; then
    echo "the session bus did not start" >&2
    exit 1
fi
export DBUS_SESSION_BUS_ADDRESS

start_window_manager || exit 1
"$@"
