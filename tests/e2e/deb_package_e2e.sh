#!/usr/bin/env bash
# The Debian package as a user meets it: installed with apt-get, started as /usr/bin/vantrel
# on a virtual display with a real tray host, then purged, leaving nothing behind.
#
# It runs in a throwaway root where it can: in a private mount namespace, /usr, /etc and
# /var are overlaid with layers kept in memory, so installing and removing change nothing
# of this machine and the layers go with the namespace. Where no such namespace can be made,
# the package is installed into this machine and removed again; not when a vantrel package
# is already installed here, which it would replace.
# Usage: deb_package_e2e.sh VANTREL.deb   (as root; through sudo otherwise)
set -u
DEB="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
VERSION="$(sed -n 's/^project(vantrel VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
APP_ID=net.vantrel.Vantrel

if [ "$(id -u)" -ne 0 ]; then
    exec sudo -n --preserve-env=PATH bash "${BASH_SOURCE[0]}" "$@"
fi

source "$ROOT/tests/e2e/setup.sh"

if [ -z "${VANTREL_THROWAWAY_ROOT:-}" ]; then
    if unshare --mount --propagation private true 2>/dev/null; then
        exec unshare --mount --propagation private env VANTREL_THROWAWAY_ROOT=1 bash "${BASH_SOURCE[0]}" "$@"
    fi
    echo "# no private mount namespace here: the package goes into this machine and is removed again"
    if dpkg-query -W -f='${Status}\n' vantrel 2>/dev/null | grep -q ' installed$'; then
        echo "a vantrel package is installed on this machine already: installing this one would replace it"
        check "the package can be installed without replacing the vantrel installed here" false
        finish
        exit
    fi
else
    # The layers: one tmpfs holding an upper and a work directory for each overlaid tree.
    LAYERS="$(mktemp -d)"
    overlay_tree() {
        mkdir -p "$LAYERS/$1/upper" "$LAYERS/$1/work" &&
            mount -t overlay "vantrel-$1" -o "lowerdir=/$1,upperdir=$LAYERS/$1/upper,workdir=$LAYERS/$1/work" "/$1" &&
            [ "$(findmnt -n -o FSTYPE --target "/$1")" = overlay ]
    }
    if ! mount -t tmpfs vantrel-layers "$LAYERS" || ! overlay_tree usr || ! overlay_tree etc || ! overlay_tree var; then
        # Never go on to install into the real trees.
        echo "the throwaway root could not be made"
        check "a throwaway root for the package" false
        finish
        exit
    fi
    echo "# a throwaway root: /usr, /etc and /var overlaid in a private mount namespace"
    # The layers go with the namespace; their mount point outside it is an empty folder.
    at_exit 'umount -l "$LAYERS" && rmdir "$LAYERS"'
fi

new_work
APP_PID=""
end_at_exit APP_PID
# quietly COMMAND...: its output only when it fails.
quietly() {
    "$@" >"$WORK/quiet.log" 2>&1 && return 0
    cat "$WORK/quiet.log"
    return 1
}

echo "# the package"
check "it is named vantrel_${VERSION}_amd64.deb" test "$(basename "$DEB")" = "vantrel_${VERSION}_amd64.deb"
field() { dpkg-deb -f "$DEB" "$1"; }
check "its section is utils" test "$(field Section)" = utils
check "its description says what it is" eval 'field Description | grep -q "Focus and Break segments"'
depends="$(field Depends)"
echo "  Depends: $depends"
# Computed from the program's shared libraries, with the versions they need.
check "its dependencies are computed: Qt Widgets, Qt DBus, libc" eval \
    '[[ "$depends" == *"libqt6widgets6 (>="* && "$depends" == *"libqt6dbus6 (>="* && "$depends" == *"libc6 (>="* ]]'
TREE="$WORK/tree"
dpkg-deb -x "$DEB" "$TREE"
for f in /usr/bin/vantrel /usr/share/applications/vantrel.desktop /usr/share/metainfo/$APP_ID.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/vantrel.svg; do
    check "it holds $f" test -s "$TREE$f"
done
for size in 16 22 24 32 48 64 128 256; do
    png="/usr/share/icons/hicolor/${size}x${size}/apps/vantrel.png"
    check "it holds the ${size}x${size} icon, that size" \
        test "$(identify -format '%wx%h' "$TREE$png" 2>/dev/null)" = "${size}x${size}"
done
check "desktop-file-validate passes its desktop entry" \
    quietly desktop-file-validate "$TREE/usr/share/applications/vantrel.desktop"
check "appstreamcli validate passes its metainfo" \
    quietly appstreamcli validate --no-net "$TREE/usr/share/metainfo/$APP_ID.metainfo.xml"
check "the metainfo's latest release is $VERSION" \
    grep -qF "<release version=\"$VERSION\"" "$TREE/usr/share/metainfo/$APP_ID.metainfo.xml"
check "the metainfo names the desktop entry" \
    grep -qF '<launchable type="desktop-id">vantrel.desktop</launchable>' "$TREE/usr/share/metainfo/$APP_ID.metainfo.xml"

# The directories the package names that exist before it comes: they stay after it goes.
(cd "$TREE" && find . -mindepth 1 -type d | sed 's|^\.||') | while IFS= read -r d; do
    [ -d "$d" ] && echo "$d"
done >"$WORK/dirs-before"

echo "# install"
DEBIAN_FRONTEND=noninteractive timeout 600 apt-get install -y -q --no-install-recommends "$DEB" \
    </dev/null >"$WORK/install.log" 2>&1
rc=$?
check "apt-get installs it" test $rc -eq 0
[ $rc -eq 0 ] || tail -n 20 "$WORK/install.log"
check "dpkg has vantrel $VERSION installed" \
    test "$(dpkg-query -W -f='${Status} ${Version}' vantrel 2>/dev/null)" = "install ok installed $VERSION"
check "its files are in place" eval 'dpkg -L vantrel | grep -qx /usr/share/applications/vantrel.desktop && test -x /usr/bin/vantrel'

echo "# the installed program"
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
unset XDG_CONFIG_HOME VANTREL_DEBUG
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
CONFIG="$HOME/.config/vantrel/config.toml"
AUTOSTART="$HOME/.config/autostart/vantrel.desktop"
start_desktop || exit 1
/usr/bin/vantrel 2>"$WORK/app.log" &
APP_PID=$!
check "/usr/bin/vantrel docks one icon in the tray" wait_for 30 icons_are 1
check "it writes config.toml" wait_for 10 test -s "$CONFIG"
check "open at login (on by default) is written as an autostart entry" wait_for 10 test -s "$AUTOSTART"
check "  which starts /usr/bin/vantrel" grep -qx 'Exec="/usr/bin/vantrel"' "$AUTOSTART"
check "  and is a valid desktop entry" quietly desktop-file-validate "$AUTOSTART"
kill "$APP_PID" 2>/dev/null
wait "$APP_PID" 2>/dev/null
APP_PID=""
stop_desktop

echo "# purge"
dpkg -L vantrel >"$WORK/listed" 2>/dev/null
check "dpkg lists the package's files" test -s "$WORK/listed"
DEBIAN_FRONTEND=noninteractive timeout 300 apt-get purge -y -q vantrel </dev/null >"$WORK/purge.log" 2>&1
rc=$?
check "apt-get purges it" test $rc -eq 0
[ $rc -eq 0 ] || tail -n 20 "$WORK/purge.log"
check "dpkg no longer knows it" eval '! dpkg-query -W vantrel >/dev/null 2>&1'
left=()
while IFS= read -r p; do
    [ -e "$p" ] || [ -L "$p" ] || continue
    [ -d "$p" ] && grep -qxF "$p" "$WORK/dirs-before" && continue
    left+=("$p")
done <"$WORK/listed"
[ ${#left[@]} -gt 0 ] && echo "  left behind: ${left[*]}"
check "no file or folder of it is left behind (${#left[@]})" test ${#left[@]} -eq 0

finish
