#!/usr/bin/env bash
# The Windows packages as a user meets them, under Wine on a virtual display with a real
# tray host, in a fresh Wine prefix (a fresh user profile): the zip's contents; a silent
# install; the installed Vantrel at work (its files, its icon, the notification guide, both
# reminder styles, open at login); an install over a running copy; a silent uninstall that
# leaves nothing behind but the user's settings; and one through its window with the box for
# the settings ticked, which removes them too.
# Usage: windows_installer_e2e.sh SETUP.exe ZIP [SCREENSHOT_PREFIX]
set -u
SETUP="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
ZIP="$2"
SHOT="${3:-}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/setup.sh"

VERSION="$(sed -n 's/^project(vantrel VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
new_work vantrel-installer
# The program's own log, kept beside the screenshots for a look after a failure.
keep_log() { [ -n "$SHOT" ] && [ -f "${LOG:-}" ] && tr -d '\r' <"$LOG" >"$SHOT-vantrel.log"; }
at_exit keep_log
APP_PID=""
end_at_exit APP_PID

echo "# the zip"
# zip_has ENTRY: the zip holds Vantrel-<version>-win64/ENTRY.
zip_has() { cmake -E tar tf "$ZIP" 2>/dev/null | tr -d '\r' | grep -qxF "Vantrel-$VERSION-win64/$1"; }
for entry in Vantrel.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    tls/qschannelbackend.dll; do
    check "the zip holds $entry in its Vantrel-$VERSION-win64 folder" zip_has "$entry"
done

export VANTREL_DEBUG=1  # the log tells which road a reminder took and the guide's buttons
start_desktop 1024x768 || exit 1
new_wine_prefix

# %USERPROFILE% of the Wine user is drive_c/users/<login name>.
PROFILE="$WINEPREFIX/drive_c/users/$(id -un)"
INSTDIR="$PROFILE/AppData/Local/Programs/Vantrel"
LINK="$PROFILE/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vantrel.lnk"
CONFIG="$PROFILE/.config/vantrel/config.toml"
STATE="$PROFILE/.config/vantrel/state.toml"
LOG="$PROFILE/.config/vantrel/vantrel.log"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
NOTIFY_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Notifications\Settings'

# reg_value KEY NAME: the value's data as `reg query` prints it; fails when there is none.
reg_value() {
    timeout 60 wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; found = 1 }
            END { exit !found }'
}
value_is() { [ "$(reg_value "$1" "$2")" = "$3" ]; }
no_value() { ! reg_value "$1" "$2" >/dev/null; }
no_key() { ! timeout 60 wine reg query "$1" >/dev/null 2>&1; }
log_has() { tr -d '\r' <"$LOG" 2>/dev/null | grep -qF "$1"; }
app_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(visible "$1")" ]; }
shot() { [ -n "$SHOT" ] && import -window root "$SHOT-$1.png" 2>/dev/null && echo "screenshot: $SHOT-$1.png"; }
start_installed() {
    wine_user_input
    wine "$INSTDIR/Vantrel.exe" >>"$WORK/app.log" 2>&1 &
    APP_PID=$!
}
# stop_app: ends the running copy as a crash would. The Wine session goes on: a new one
# would start what the Run key names, as a logon does.
stop_app() {
    timeout 30 wine taskkill /F /IM Vantrel.exe >/dev/null 2>&1
    [ -n "$APP_PID" ] && wait "$APP_PID" 2>/dev/null
    APP_PID=""
    wait_for 10 icons_are 0
}

echo "# silent install"
timeout 180 wine "$SETUP" /S >"$WORK/setup.log" 2>&1
check "the installer runs silently and exits with code 0" test $? -eq 0
for f in Vantrel.exe Qt6Widgets.dll Qt6Network.dll libstdc++-6.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll tls/qschannelbackend.dll Uninstall.exe; do
    check "$f is installed under %LOCALAPPDATA%\\Programs\\Vantrel" test -f "$INSTDIR/$f"
done
check "a Start menu shortcut is made" test -f "$LINK"
WIN_INSTDIR="$(winepath -w "$INSTDIR" 2>/dev/null | tr -d '\r')"
check "the uninstaller is registered under the user's Uninstall key" \
    value_is "$UNINSTALL_KEY" UninstallString "\"$WIN_INSTDIR\\Uninstall.exe\""
check "  with DisplayName Vantrel" value_is "$UNINSTALL_KEY" DisplayName Vantrel
check "  with DisplayVersion $VERSION" value_is "$UNINSTALL_KEY" DisplayVersion "$VERSION"
check "  with Publisher Vantrel" value_is "$UNINSTALL_KEY" Publisher Vantrel
check "  with DisplayIcon the installed Vantrel.exe" value_is "$UNINSTALL_KEY" DisplayIcon "$WIN_INSTDIR\\Vantrel.exe,0"
installed_kib=$(du -sk "$INSTDIR" | cut -f1)
size="$(reg_value "$UNINSTALL_KEY" EstimatedSize)"
# reg prints a DWORD in hex; the files' size in KiB, give or take the file system's blocks.
size_is_the_folders() { [ -n "$size" ] && [ $((size)) -gt $((installed_kib * 9 / 10)) ] && [ $((size)) -le "$installed_kib" ]; }
check "  with EstimatedSize the installed folder's ($((${size:-0})) KiB of $installed_kib KiB)" size_is_the_folders

echo "# the installed Vantrel, notifications turned off for all apps"
# toasts_enabled 0|1: the switch Windows keeps for all apps' notifications.
toasts_enabled() {
    timeout 60 wine reg add "$NOTIFY_KEY" /v NOC_GLOBAL_SETTING_TOASTS_ENABLED /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1
}
check "toasts are turned off under the notification settings key" toasts_enabled 0
start_installed
check "one icon is docked in the tray" wait_for 90 icons_are 1
check "config.toml is written under the user's profile" wait_for 20 test -s "$CONFIG"
check "state.toml is written under the user's profile" wait_for 20 test -s "$STATE"
check "the settings window is shown on the first start" wait_for 20 settings_visible
# The metric Windows gives programs for small icons is the size Vantrel draws its icon at
# (the debug log tells it: the tray cannot); Wine shows it in the middle of an icon window a
# little larger, where the ring, antialiased, fits the metric's square.
METRIC_EXE="$WORK/small_icon_metric.exe"
x86_64-w64-mingw32-g++ -O1 -static -o "$METRIC_EXE" "$ROOT/tests/e2e/small_icon_metric.cpp" \
    >"$WORK/metric-build.log" 2>&1 || cat "$WORK/metric-build.log"
metric="$(timeout 60 wine "$METRIC_EXE" 2>/dev/null | tr -d '\r')"
check "the tray icon is drawn at SM_CXSMICON, ${metric:-unknown} pixels" \
    wait_for 10 log_has "tray icon: drawn at ${metric:-unknown} px"
icon_window="$(xwininfo -root -tree | awk '/"panel"/ {p = 1; next} p && /explorer\.exe/ {
    size = $(NF - 1); sub(/\+.*/, "", size); print size $NF; exit }')"
drawn=""
if import -window root "$WORK/root.png" 2>/dev/null &&
    convert "$WORK/root.png" -crop "$icon_window" +repage "$WORK/icon.png" 2>/dev/null; then
    drawn="$(convert "$WORK/icon.png" -fuzz 8% -trim -format '%w %h' info: 2>/dev/null)"
fi
echo "  Wine's icon window ${icon_window:-unknown}; what it shows ${drawn:-unknown} pixels"
fits_metric() {
    local w h
    read -r w h <<<"$drawn"
    [ -n "$h" ] && [ -n "$metric" ] && [ "$w" -le "$metric" ] && [ "$h" -le "$metric" ] &&
        [ "$w" -ge $((metric * 3 / 4)) ] && [ "$h" -ge $((metric * 3 / 4)) ]
}
check "the docked icon shows a ring that fits the ${metric:-?}-pixel square" fits_metric
GUIDE_TITLE='^Enable notifications$'
check "the notification guide comes up" wait_for 30 shown "$GUIDE_TITLE"
settings_id="$(visible '^Vantrel$')"
guide_id="$(visible "$GUIDE_TITLE")"
# Over the settings window: owned by it (Wine makes the owner the transient-for window) and
# above it in the stacking order (xwininfo lists the root's children top first).
owned_by_settings() {
    [ -n "$settings_id" ] && [ -n "$guide_id" ] &&
        [ $((16#$(xprop -id "$guide_id" WM_TRANSIENT_FOR 2>/dev/null | grep -oE '0x[0-9a-f]+$' | sed 's/^0x//'))) -eq "$settings_id" ]
}
above_settings() {
    local order
    order="$(xwininfo -root -children 2>/dev/null | grep -oE '^ +0x[0-9a-f]+' | tr -d ' ')"
    local s g
    s=$(echo "$order" | grep -nx "$(printf '0x%x' "$settings_id")" | cut -d: -f1)
    g=$(echo "$order" | grep -nx "$(printf '0x%x' "$guide_id")" | cut -d: -f1)
    [ -n "$s" ] && [ -n "$g" ] && [ "$g" -lt "$s" ]
}
check "the guide belongs to the settings window" owned_by_settings
check "the guide is above the settings window" above_settings
check "the guide's buttons are, left to right, Open System Settings and Don't show again" \
    wait_for 10 log_has "guide: shown with the buttons [Open System Settings] [Don't show again]"
sleep 1
shot guide
# The keyboard a user has: the default button (Open System Settings) has the focus, Tab
# moves to the next one.
xdotool windowfocus --sync "$guide_id" key Tab space 2>/dev/null
guide_closed() { ! shown "$GUIDE_TITLE"; }
check "Don't show again closes the guide" wait_for 10 guide_closed
check "  and is stored in config.toml" wait_for 10 grep -q '^notif_guide_dismissed = true$' "$CONFIG"
sleep 1
shot settings
if [ -n "$SHOT" ]; then
    # The tray alone: trayer's panel at the bottom right of the screen.
    panel="$(xwininfo -root -tree | grep '"panel"' | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -n 1)"
    [ -n "$panel" ] && import -window root "$WORK/root.png" 2>/dev/null &&
        convert "$WORK/root.png" -crop "$panel" +repage -scale 400% "$SHOT-tray.png" 2>/dev/null &&
        echo "screenshot: $SHOT-tray.png"
fi
check "open at login is registered with the installed path" \
    wait_for 10 value_is "$RUN_KEY" Vantrel "\"$WIN_INSTDIR\\Vantrel.exe\""

echo "# install over the running copy"
timeout 180 wine "$SETUP" /S >"$WORK/setup-again.log" 2>&1
check "the installer exits with code 0" test $? -eq 0
check "the running Vantrel was stopped" wait_for 20 app_ended
check "its icon is gone" wait_for 10 icons_are 0
check "Vantrel.exe is still installed" test -f "$INSTDIR/Vantrel.exe"
check "the Start menu shortcut is still there" test -f "$LINK"
stop_app

echo "# a reminder in the notification style"
# A Focus segment begun 80 s ago with the two-minute target (offered in debug mode): due
# some 40 s later, after the start (a target already passed when Vantrel starts is not
# reminded of, and a busy machine can take a good ten seconds to start it). No settings
# window on the start, notifications allowed.
check "toasts are turned on again" toasts_enabled 1
reminder_config() {
    printf "work_target = '2m0s'\nbreak_reminder_style = '%s'\nnotif_guide_dismissed = true\ntray_hint_shown = true\n" "$1"
}
reminder_config notification >"$CONFIG"
focus_state 80 >"$STATE"
start_installed
check "the reminder goes out as the tray icon's message" \
    wait_for 120 log_has "notification: shown as the tray icon's message: "
stop_app

echo "# a reminder in the full-screen style"
reminder_config fullscreen >"$CONFIG"
focus_state 80 >"$STATE"
start_installed
PROMPT_TITLE='^Time to stretch$'
check "the full-screen prompt comes up" wait_for 120 shown "$PROMPT_TITLE"
covers_screen() {
    local id root
    id="$(visible "$PROMPT_TITLE")"
    root="$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
    [ -n "$id" ] && [ "$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y "," w "x" h}')" = "0,0,$root" ]
}
check "it covers the screen" covers_screen
sleep 1
shot prompt

echo "# silent uninstall, Vantrel running"
check "Vantrel runs before the uninstall" kill -0 "$APP_PID"
# The uninstaller copies itself to the temporary folder and goes on from there: its first
# process ends at once, so the result is waited for.
timeout 60 wine "$INSTDIR/Uninstall.exe" /S >"$WORK/uninstall.log" 2>&1
check "the uninstaller starts and exits with code 0" test $? -eq 0
check "the installed folder is removed" wait_for 60 test ! -e "$INSTDIR"
check "the running Vantrel was stopped" wait_for 20 app_ended
check "the Start menu shortcut is removed" test ! -e "$LINK"
check "the Uninstall key is removed" no_key "$UNINSTALL_KEY"
check "the open-at-login Run value is removed" no_value "$RUN_KEY" Vantrel
check "the user's settings stay" test -s "$CONFIG"
leftovers() {
    (cd "$WINEPREFIX/drive_c" && find . -ipath '*vantrel*' -not -path "./users/$(id -un)/.config/vantrel*")
}
left="$(leftovers)"
[ -n "$left" ] && echo "  left behind: $left"
check "no other file or folder of Vantrel is left" test -z "$left"
APP_PID=""

keep_log

echo "# uninstall through its window, the box for the settings ticked"
timeout 180 wine "$SETUP" /S >"$WORK/setup-third.log" 2>&1
check "the installer installs again" test -f "$INSTDIR/Vantrel.exe"
wine "$INSTDIR/Uninstall.exe" >"$WORK/uninstall-window.log" 2>&1 &
UNINSTALL_TITLE='^Vantrel .'
check "the uninstaller's window opens" wait_for 60 shown "$UNINSTALL_TITLE"
uninstaller_id="$(visible "$UNINSTALL_TITLE")"
# The page opens with the focus on its one box: Space ticks it, Return presses Uninstall.
xdotool windowfocus --sync "$uninstaller_id" key space 2>/dev/null
sleep 0.5
shot uninstall
xdotool windowfocus --sync "$uninstaller_id" key Return 2>/dev/null
check "the installed folder is removed" wait_for 60 test ! -e "$INSTDIR"
check "the settings folder is removed too" wait_for 10 test ! -e "$(dirname "$CONFIG")"
check "no key of it is left" no_key "$UNINSTALL_KEY"
# The last page: Return presses Close.
sleep 1
xdotool windowfocus --sync "$uninstaller_id" key Return 2>/dev/null
uninstaller_closed() { ! shown "$UNINSTALL_TITLE"; }
check "Close ends the uninstaller" wait_for 20 uninstaller_closed

finish
