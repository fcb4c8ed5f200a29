#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own, which it may press keys on with
# xdotool. Usage: with_display.sh PROGRAM [ARGS...]
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/lib/display.sh"
trap stop_desktop EXIT
start_display 800x600 || exit 1
"$@"
