#!/usr/bin/env bash
# A break reminder as the user receives it, in both styles: a Focus segment that reaches
# its two-minute target a few seconds after the start, on a virtual display with a tray
# host and a private session bus whose notification server records what it is sent.
# Usage: reminder_e2e.sh PATH_TO_VANTREL PATH_TO_FAKE_NOTIFICATION_SERVER [SCREENSHOT_DIR]
set -u
APP="$1"
SERVER="$2"
SHOTS="${3:-}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/lib/display.sh"
source "$ROOT/tests/e2e/checks.sh"

WORK="$(mktemp -d)"
APP_PID="" SERVER_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null
    stop_desktop
    rm -rf "$WORK"
}
trap cleanup EXIT
start_desktop 1920x1080 || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL=

RECORD="$WORK/notifications.txt"
: >"$RECORD"
"$SERVER" "$RECORD" >"$WORK/server.out" 2>&1 &
SERVER_PID=$!
server_ready() { grep -q '^ready$' "$WORK/server.out"; }
wait_for 10 server_ready || { echo "the notification server did not start"; cat "$WORK/server.out"; exit 1; }

# start_app STYLE: a fresh home whose day began with a Focus segment 1 min 57 s ago.
start_app() {
    export HOME="$WORK/home-$1" XDG_RUNTIME_DIR="$WORK/run-$1"
    mkdir -p "$HOME/.config/vantrel" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    CONFIG="$HOME/.config/vantrel/config.toml" STATE="$HOME/.config/vantrel/state.toml"
    printf "tray_hint_shown = true\nwork_target = '2m0s'\nbreak_reminder_style = '%s'\n" "$1" >"$CONFIG"
    local began
    began=$(date -d "@$(($(date +%s) - 117))" '+%Y-%m-%dT%H:%M:%S%:z')
    cat >"$STATE" <<STATE
day = '$(date '+%Y-%m-%d')'
mode = 0
work_total = '0s'
rest_total = '0s'
alerted = false
last_notify_at = ''
segment_milestone_at = ''
segment_start = '$began'
last_alive_at = '$began'

[[sessions]]
mode = 0
start = '$began'
end = ''
STATE
    "$APP" 2>"$WORK/app-$1.log" &
    APP_PID=$!
}
stop_app() {
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}
notifications() { grep -c . "$RECORD"; }
notified() { [ "$(notifications)" -ge 1 ]; }
notify_recorded() { grep -q "^last_notify_at = '[0-9]" "$STATE" 2>/dev/null; }
# The prompt: a visible window titled as the prompt, covering the whole primary screen.
prompt_covers_screen() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Time to stretch$' 2>/dev/null); do
        xwininfo -id "$w" | grep -q 'Width: 1920' && xwininfo -id "$w" | grep -q 'Height: 1080' && return 0
    done
    return 1
}

echo "# notification style"
start_app notification
check "a notification arrives when the Focus target is reached" wait_for 20 notified
sleep 3  # a second one would come with the next ticks
check "exactly one notification arrives" test "$(notifications)" -eq 1
line="$(head -n 1 "$RECORD")"
check "it carries the application's name, title and body" \
    test "${line%%|image-path=*}" = "app=Vantrel|icon=|summary=Vantrel|body=It's time to get up and take a break."
image="$(echo "$line" | grep -o 'image-path=file://[^|]*' | sed 's|image-path=file://||')"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_is_1024() { [ "$(od -An -tu1 -j16 -N8 "$1" 2>/dev/null | tr -s ' ')" = " 0 0 4 0 0 0 4 0" ]; }
check "its image is the 1024 px application icon" png_is_1024 "$image"
neither_transient_nor_silent() { case "$line" in *"|transient=false|suppress-sound=unset|"*) return 0 ;; esac; return 1; }
check "it is neither transient nor silent" neither_transient_nor_silent
check "state.toml records last_notify_at" wait_for 5 notify_recorded
stop_app

echo "# full-screen style"
: >"$RECORD"
start_app fullscreen
check "the full-screen prompt covers the primary screen when the target is reached" wait_for 20 prompt_covers_screen
if [ -n "$SHOTS" ]; then
    import -window root "$SHOTS/reminder-prompt.png" 2>/dev/null && echo "screenshot: $SHOTS/reminder-prompt.png"
fi
check "no notification is sent" test "$(notifications)" -eq 0
check "state.toml records last_notify_at" wait_for 5 notify_recorded
stop_app

finish
