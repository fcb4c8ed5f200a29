#!/usr/bin/env bash
# A break reminder as the user receives it, in both styles: a Focus segment that reaches
# its two-minute target a few seconds after the start, on a virtual display with a tray
# host and a private session bus whose notification server records what it is sent. Then
# the notification on buses of their own: one with no server at all, and one that starts
# the server only when the first notification is sent to it.
# Usage: reminder_e2e.sh PATH_TO_VANTREL PATH_TO_FAKE_NOTIFICATION_SERVER [SCREENSHOT_DIR]
set -u
APP="$1"
SERVER="$2"
SHOTS="${3:-}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

new_work
start_desktop 1920x1080 || exit 1
unset XDG_CONFIG_HOME
export VANTREL_DEBUG=1 LANG=C.UTF-8 LC_ALL=

start_notification_server "$SERVER"
APP_PID=""
end_at_exit APP_PID

# start_app STYLE [NAME]: a fresh home (named after the style unless NAME is given) whose
# day began with a Focus segment 1 min 57 s ago.
start_app() {
    new_home "${2:-$1}"
    printf "tray_hint_shown = true\nwork_target = '2m0s'\nbreak_reminder_style = '%s'\n" "$1" >"$CONFIG"
    focus_state 117 >"$STATE"
    "$APP" 2>"$LOG" &
    APP_PID=$!
}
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
check "its native title is exactly \"Time to stretch\"" native_title_is "Time to stretch"
check "no notification is sent" test "$(notifications)" -eq 0
check "state.toml records last_notify_at" wait_for 5 notify_recorded
stop_app

# From here on each case has a session bus of its own, which the program started next uses.
server_owns_name() { [ "$(bus_ask session NameHasOwner string:org.freedesktop.Notifications)" = "$1" ]; }
app_logged() { grep -qF "vantrel: notification: $2" "$WORK/app-$1.log"; }

echo "# no notification server, neither running nor startable"
mkdir "$WORK/no-services"
start_private_bus session "$WORK/no-services" || exit 1
start_app notification no-server
check "the reminder is reported as not shown" wait_for 20 app_logged no-server "not supported here; nothing shown"
stop_app
stop_private_bus session

echo "# notification server started on demand"
# From here on the record is the one of the server that the bus starts.
RECORD="$WORK/on-demand.txt"
: >"$RECORD"
mkdir "$WORK/services"
cat >"$WORK/services/notifications.service" <<SERVICE
[D-BUS Service]
Name=org.freedesktop.Notifications
Exec='$SERVER' '$RECORD'
SERVICE
start_private_bus session "$WORK/services" || exit 1
check "no server runs before the reminder" server_owns_name false
start_app notification on-demand
check "the reminder starts the server and its notification arrives" wait_for 20 notified
sleep 3  # a second one would come with the next ticks
check "exactly one notification arrives" test "$(notifications)" -eq 1
line="$(head -n 1 "$RECORD")"
check "it carries the application's name, title and body" \
    test "${line%%|image-path=*}" = "app=Vantrel|icon=|summary=Vantrel|body=It's time to get up and take a break."
check "the application logs the hand-over" app_logged on-demand "handed to the system"
stop_app
stop_private_bus session

finish
