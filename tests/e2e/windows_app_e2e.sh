#!/usr/bin/env bash
# Vantrel.exe as a Windows user meets it, under Wine on a virtual display with a real tray
# host, in a fresh Wine prefix (so a fresh user profile).
# Usage: windows_app_e2e.sh DIRECTORY_OF_VANTREL_EXE [SCREENSHOT.png]
set -u
APP_DIR="$(cd "$1" && pwd)"
SHOT="${2:-}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/lib/display.sh"
source "$ROOT/tests/e2e/checks.sh"

WORK="$(mktemp -d)"
cleanup() {
    timeout 30 wineserver -k >/dev/null 2>&1
    stop_desktop
    rm -rf "$WORK"
}
trap cleanup EXIT

export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset VANTREL_DEBUG
start_desktop || exit 1
echo "# creating a Wine prefix"
timeout 300 wineboot -i >"$WORK/wineboot.log" 2>&1
timeout 120 wineserver -w

# %USERPROFILE% of the Wine user is drive_c/users/<login name>.
PROFILE="$WINEPREFIX/drive_c/users/$(id -un)"
CONFIG="$PROFILE/.config/vantrel/config.toml"

echo "# first start"
wine "$APP_DIR/Vantrel.exe" >"$WORK/first.log" 2>&1 &
APP_PID=$!
check "one icon is docked in the tray" wait_for 60 icons_are 1
check "config.toml is written under the user's profile, with tray_hint_shown = true" wait_for 20 hint_stored
check "config.toml holds the defaults" grep -q "^work_target = '30m0s'$" "$CONFIG"
check "the settings window is shown on the first start" wait_for 10 settings_visible
if [ -n "$SHOT" ]; then
    sleep 1
    import -window root "$SHOT" 2>/dev/null && echo "screenshot: $SHOT"
fi

echo "# second start"
check "Escape hides the settings window" hide_settings
timeout 60 wine "$APP_DIR/Vantrel.exe" >"$WORK/second.log" 2>&1
check "a second Vantrel.exe exits with code 0" test $? -eq 0
check "the second start shows the first copy's settings window" wait_for 10 settings_visible
check "no second icon appears" icons_are 1
check "the first copy is still running" kill -0 "$APP_PID"

finish
