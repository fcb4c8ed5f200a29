#!/usr/bin/env bash
# An update of the Windows program as a user meets it, under Wine on a virtual display with a
# real tray host, in a fresh Wine prefix. Version A is a release build whose feeds are a
# loopback HTTPS server of the run's own (its certificate authority trusted in the prefix's
# Root store, never by a setting of the program) and whose key is a fresh Ed25519 pair made
# here. A finds version B, downloads and verifies B's installer, quits, and its supervising
# copy runs the installer silently over the whole program folder (one of B's Qt DLLs differs
# from A's), starts B and hears it confirm its start. Then a B whose Qt DLL is damaged does
# not start: the supervisor puts A's folder back as it was, and A tells the user why.
# Usage: windows_update_e2e.sh BUILD_DIR [SCREENSHOT_PREFIX]
# BUILD_DIR is configured here with the windows preset (the MinGW Qt unpacked and the
# cross headers prepared, as scripts/test does), first as A, then as B.
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$(mkdir -p "$1" && cd "$1" && pwd)"
SHOT="${2:-}"
source "$ROOT/tests/e2e/setup.sh"

JOBS="${VANTREL_JOBS:-2}"
VERSION_A="$(sed -n 's/^project(vantrel VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
VERSION_B="${VERSION_A%.*}.$((${VERSION_A##*.} + 1))"
new_work vantrel-update
LOG=""
# The program's own log, kept beside the screenshots for a look after a failure.
keep_log() { [ -n "$SHOT" ] && [ -f "$LOG" ] && tr -d '\r' <"$LOG" >"$SHOT-vantrel.log"; }
at_exit keep_log
SERVER_PID="" APP_PID=""
end_at_exit APP_PID SERVER_PID

echo "# a release key, a certificate authority and an HTTPS server of the run's own"
openssl genpkey -algorithm ed25519 -out "$WORK/release.pem" 2>/dev/null
# The raw 32 bytes of the public key are the last 32 of its DER form.
PUBLIC_KEY="$(openssl pkey -in "$WORK/release.pem" -pubout -outform DER | tail -c 32 | base64 -w0)"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$WORK/ca.key" -out "$WORK/ca.pem" -days 2 \
    -subj "/CN=Vantrel update test CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" >/dev/null 2>&1
openssl req -newkey rsa:2048 -nodes -keyout "$WORK/server.key" -out "$WORK/server.csr" \
    -subj "/CN=127.0.0.1" >/dev/null 2>&1
printf 'subjectAltName=IP:127.0.0.1,DNS:127.0.0.1\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' \
    >"$WORK/server.ext"
openssl x509 -req -in "$WORK/server.csr" -CA "$WORK/ca.pem" -CAkey "$WORK/ca.key" -CAcreateserial \
    -out "$WORK/server.pem" -days 2 -extfile "$WORK/server.ext" >/dev/null 2>&1
openssl x509 -in "$WORK/ca.pem" -outform DER -out "$WORK/ca.der"
check "a fresh Ed25519 key pair is made (${PUBLIC_KEY:0:8}…)" test "${#PUBLIC_KEY}" -eq 44

# Each file the server sends is a whole HTTP response (openssl s_server -HTTP): with its
# length, which the TLS of Wine needs to see the end of a body.
WWW="$WORK/www"
mkdir -p "$WWW/vantrel-releases/updates" "$WWW/updates" "$WWW/releases"
PORT=""
for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    (cd "$WWW" && exec openssl s_server -accept "127.0.0.1:$port" -cert "$WORK/server.pem" \
        -key "$WORK/server.key" -HTTP -quiet) >"$WORK/server.log" 2>&1 &
    SERVER_PID=$!
    sleep 0.5
    if kill -0 "$SERVER_PID" 2>/dev/null; then
        PORT=$port
        break
    fi
    wait "$SERVER_PID" 2>/dev/null
    SERVER_PID=""
done
check "the HTTPS server listens on 127.0.0.1:${PORT:-?}" test -n "$PORT"
[ -n "$PORT" ] || { finish; exit; }
FEED="https://127.0.0.1:$PORT/vantrel-releases/updates/update-windows-amd64.json"

# http_file TARGET TYPE < BODY: the whole response the server sends for TARGET.
http_file() {
    cat >"$WORK/body"
    {
        printf 'HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %s\r\nConnection: close\r\n\r\n' \
            "$2" "$(stat -c %s "$WORK/body")"
        cat "$WORK/body"
    } >"$1"
}

# publish SETUP VERSION: both feeds offer SETUP as VERSION, signed with the run's key.
publish() {
    local size sha signature url notes="A test release." notes_sha
    size=$(stat -c %s "$1")
    sha=$(sha256sum "$1" | cut -d' ' -f1)
    url="https://127.0.0.1:$PORT/releases/setup.exe"
    notes_sha=$(printf '%s' "$notes" | sha256sum | cut -d' ' -f1)
    printf 'vantrel-update-v2\nplatform:windows-amd64\nversion:%s\nsize:%s\nsha256:%s\nurl:%s\nnotes-sha256:%s\n' \
        "$2" "$size" "$sha" "$url" "$notes_sha" >"$WORK/signed.txt"
    signature="$(openssl pkeyutl -sign -inkey "$WORK/release.pem" -rawin -in "$WORK/signed.txt" | base64 -w0)"
    # The Windows feed carries the second signature alone (see README's Updates).
    printf '{"version":"%s","url":"%s","size":%s,"sha256":"%s","signature-v2":"%s","notes":"%s"}' \
        "$2" "$url" "$size" "$sha" "$signature" "$notes" |
        http_file "$WWW/vantrel-releases/updates/update-windows-amd64.json" application/json
    cp "$WWW/vantrel-releases/updates/update-windows-amd64.json" "$WWW/updates/update-windows-amd64.json"
    http_file "$WWW/releases/setup.exe" application/octet-stream <"$1"
}

echo "# version A ($VERSION_A) and version B ($VERSION_B), release builds with that feed and key"
# build_as VERSION_OVERRIDE PREFIX: the build configured and built, then installed to PREFIX.
build_as() {
    (cd "$ROOT" && cmake --preset windows -B "$BUILD" -DVANTREL_BUILD_TIME="2025-01-01 00:00:00 UTC" \
        -DVANTREL_UPDATE_FEED_URL="$FEED" -DVANTREL_UPDATE_MIRROR_HOST="127.0.0.1:$PORT" \
        -DVANTREL_UPDATE_PUBLIC_KEY="$PUBLIC_KEY" -DVANTREL_VERSION_OVERRIDE="$1") >>"$WORK/build.log" 2>&1 &&
        cmake --build "$BUILD" -j "$JOBS" --target vantrel >>"$WORK/build.log" 2>&1 &&
        cmake --install "$BUILD" --prefix "$2" >>"$WORK/build.log" 2>&1
}
# installer_of STAGE OUT: the program's installer made from the folder STAGE (B's version).
installer_of() {
    cpack -G NSIS --config "$BUILD/CPackConfig.cmake" -B "$2" -D CPACK_INSTALL_CMAKE_PROJECTS= \
        -D "CPACK_INSTALLED_DIRECTORIES=$1;." >>"$WORK/cpack.log" 2>&1 &&
        ls "$2"/Vantrel-*-setup.exe 2>/dev/null | head -n 1
}
check "A is built" build_as "" "$WORK/A"
check "B is built" build_as "$VERSION_B" "$WORK/B"
# Bytes after the end of a DLL's image change the file, not what loads.
printf 'Vantrel %s' "$VERSION_B" >>"$WORK/B/Qt6Network.dll"
cp -R "$WORK/B" "$WORK/B-damaged"
printf 'not a library' >"$WORK/B-damaged/Qt6Widgets.dll"
GOOD_SETUP="$(installer_of "$WORK/B" "$WORK/setup-good")"
DAMAGED_SETUP="$(installer_of "$WORK/B-damaged" "$WORK/setup-damaged")"
check "B's installer is made" test -s "$GOOD_SETUP"
check "the installer of a B with a damaged Qt DLL is made" test -s "$DAMAGED_SETUP"
if [ "$FAILED" -gt 0 ]; then
    tail -n 30 "$WORK/build.log" "$WORK/cpack.log" 2>/dev/null
    finish
    exit
fi

export VANTREL_DEBUG=1
start_desktop 1024x768 || exit 1
new_wine_prefix
TRUST="$WORK/trust_test_ca.exe"
x86_64-w64-mingw32-g++ -O1 -static -o "$TRUST" "$ROOT/tests/e2e/trust_test_ca.cpp" -lcrypt32 \
    >"$WORK/trust-build.log" 2>&1 || cat "$WORK/trust-build.log"
check "the test's certificate authority is added to the user's Root store" \
    timeout 60 wine "$TRUST" "$(winepath -w "$WORK/ca.der" 2>/dev/null | tr -d '\r')"

# %USERPROFILE% of the Wine user is drive_c/users/<login name>.
PROFILE="$WINEPREFIX/drive_c/users/$(id -un)"
INSTDIR="$PROFILE/AppData/Local/Programs/Vantrel"
CONFIG="$PROFILE/.config/vantrel/config.toml"
LOG="$PROFILE/.config/vantrel/vantrel.log"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel'

log_has() { tr -d '\r' <"$LOG" 2>/dev/null | grep -qF "$1"; }
app_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(visible "$1")" ]; }
# press TITLE KEY...: keys to the visible window so titled, as a user types them there.
press() {
    local id
    id="$(visible "$1")"
    shift
    [ -n "$id" ] && xdotool windowfocus --sync "$id" key "$@" 2>/dev/null
}
# answer TITLE KEY: KEY pressed in the window so titled until it is gone, at most three
# times. Wine can hand a key that comes right after the focus to the window that had it before.
answer() {
    local try
    for try in 1 2 3; do
        press "$1" "$2"
        wait_for 10 hidden "$1" && return 0
    done
    return 1
}
hidden() { ! shown "$1"; }
# click_first_primary_button TITLE: a click on the topmost button drawn in the accent colour
# (an enabled primary button) near the right edge of the visible window so titled.
click_first_primary_button() {
    local id width y
    id="$(visible "$1")"
    [ -n "$id" ] && import -window "$id" "$WORK/window.png" 2>/dev/null || return 1
    width=$(identify -format '%w' "$WORK/window.png")
    # The rows of one pixel column where the accent (#3b82f6) fills a button, the first run's middle.
    y=$(convert "$WORK/window.png" -crop "1x+$((width - 30))+0" +repage txt:- 2>/dev/null |
        awk -F'[,: ]+' '/#3B82F6/ { print $2 }' |
        awk 'NR == 1 { start = $1 } NR > 1 && $1 != prev + 1 { exit } { prev = $1 } END { if (NR) print int((start + prev) / 2) }')
    [ -n "$y" ] && xdotool mousemove --window "$id" $((width - 30)) "$y" click 1
}
shot() { [ -n "$SHOT" ] && import -window root "$SHOT-$1.png" 2>/dev/null && echo "screenshot: $SHOT-$1.png"; }
same() { cmp -s "$1" "$2"; }
no_entry() { ! timeout 60 wine reg query "$UNINSTALL_KEY" >/dev/null 2>&1; }
# uninstall_value_is NAME DATA: the Uninstall key's value as `reg query` prints it.
uninstall_value_is() {
    [ "$(timeout 60 wine reg query "$UNINSTALL_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }')" = "$2" ]
}

# A installed as a user unpacks it, started with no settings window or guide in the way.
start_a() {
    rm -rf "$INSTDIR" "$INSTDIR.update"
    mkdir -p "$(dirname "$INSTDIR")" "$(dirname "$CONFIG")"
    cp -R "$WORK/A" "$INSTDIR"
    printf 'tray_hint_shown = true\nnotif_guide_dismissed = true\n' >"$CONFIG"
    wine_user_input
    wine "$INSTDIR/Vantrel.exe" >>"$WORK/app.log" 2>&1 &
    APP_PID=$!
}
# update_from_a: the user takes the update A's automatic check offers, through its windows.
update_from_a() {
    check "A's icon is docked" wait_for 120 icons_are 1
    check "A's automatic check offers the update" wait_for 90 shown '^Update Available$'
    sleep 3  # both routes report
    shot offered
    click_first_primary_button '^Update Available$'  # the official route's Update
    check "the release notes of $VERSION_B come up" wait_for 60 shown "^Update to $VERSION_B\$"
    shot notes
    answer "^Update to $VERSION_B\$" Return
    check "the installer is downloaded, verified and offered" wait_for 180 shown '^Ready to Install$'
    shot ready
    answer '^Ready to Install$' Return
    if ! wait_for 60 app_ended; then
        check "A quits for the install" false
        tell_why_still_running
    else
        check "A quits for the install" true
    fi
    # Its quit cut short by its own deadline: what Wine kept it waiting on is still unknown.
    log_has "the quit did not end within" && echo "  # A's quit was ended by its deadline"
    APP_PID=""
}
# What a program that did not end was doing: the windows still shown, the Windows processes
# of the prefix and the end of the program's own log.
tell_why_still_running() {
    echo "  # still running after 60 s:"
    xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /'
    ps -eo pid,etime,args | grep -iE '[V]antrel|[w]ineserver' | sed 's/^/  process: /'
    tr -d '\r' <"$LOG" 2>/dev/null | tail -n 40 | sed 's/^/  log: /'
}

echo "# an update from $VERSION_A to $VERSION_B that changes a Qt DLL"
check "A's and B's Qt6Network.dll differ" test "$(sha256sum <"$WORK/A/Qt6Network.dll")" != \
    "$(sha256sum <"$WORK/B/Qt6Network.dll")"
publish "$GOOD_SETUP" "$VERSION_B"
start_a
update_from_a
check "B's icon is docked" wait_for 240 icons_are 1
check "B confirmed its start to the supervisor" wait_for 60 log_has "update: $VERSION_B is installed and started"
check "Vantrel.exe is B's" same "$INSTDIR/Vantrel.exe" "$WORK/B/Vantrel.exe"
check "Qt6Network.dll is B's" same "$INSTDIR/Qt6Network.dll" "$WORK/B/Qt6Network.dll"
check "every other file of B is in place" diff -rq --exclude=Uninstall.exe "$WORK/B" "$INSTDIR"
check "Apps & features shows $VERSION_B" uninstall_value_is DisplayVersion "$VERSION_B"
check "  installed into the folder Vantrel ran from" uninstall_value_is InstallLocation \
    "$(winepath -w "$INSTDIR" 2>/dev/null | tr -d '\r')"
check "the update's work folder is removed" wait_for 60 test ! -e "$INSTDIR.update"
check "nothing tells of a failed update" test -z "$(visible '^Update Not Installed$')"
shot installed

echo "# an update whose new program does not start is rolled back"
timeout 30 wine taskkill /F /IM Vantrel.exe >/dev/null 2>&1
check "B is ended" wait_for 20 icons_are 0
publish "$DAMAGED_SETUP" "$VERSION_B"
# A as unpacked from the zip again: no Apps & features entry yet.
timeout 60 wine reg delete "$UNINSTALL_KEY" /f >/dev/null 2>&1
start_a
update_from_a
check "A comes back and says the update was not installed" wait_for 300 shown '^Update Not Installed$'
shot rolled-back
check "  because the new program did not start" \
    log_has "update: $VERSION_B was not installed: the new program ended before it had started"
check "A's folder is exactly as it was" diff -r "$WORK/A" "$INSTDIR"
check "  and Apps & features has no entry, as before" no_entry
check "A's icon is docked" wait_for 60 icons_are 1
check "the update's work folder is removed" wait_for 60 test ! -e "$INSTDIR.update"

finish
