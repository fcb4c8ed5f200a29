#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own whose server lacks the extensions
# named (those Xvfb can leave out: MIT-SCREEN-SAVER, XTEST, RANDR, ...), each exported to
# the program as VANTREL_TEST_X_WITHOUT (space separated).
# Usage: with_display_without.sh "EXTENSION..." PROGRAM [ARGS...]
set -u
without="$1"
shift
args=()
for extension in $without; do args+=(-extension "$extension"); done
fifo="$(mktemp -u)"
mkfifo "$fifo"
setsid Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp "${args[@]}" 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
if ! read -r -t 20 display <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start" >&2
    exit 1
fi
rm -f "$fifo"
export DISPLAY=":$display" VANTREL_TEST_X_WITHOUT="$without"
"$@"
