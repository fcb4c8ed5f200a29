# install_packages NAME...: installs the Debian packages that are missing (with sudo when
# not root); quick when everything is already there. On failure the apt log's tail is shown.
install_packages() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "Debian packages: all present"
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    echo "Debian packages: installing ${missing[*]}"
    local log="${TMPDIR:-/tmp}/vantrel-apt.log" start=$SECONDS
    if "${sudo[@]}" apt-get update -q >"$log" 2>&1 &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null >>"$log" 2>&1; then
        echo "Debian packages: installed in $((SECONDS - start)) s"
        return 0
    fi
    tail -n 30 "$log"
    return 1
}

# What building and running the application needs.
APP_PACKAGES=(
    build-essential g++ cmake ninja-build pkg-config ccache
    libtomlplusplus-dev nlohmann-json3-dev libsodium-dev libsqlite3-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
    libx11-dev libxcb-sync-dev libxcb-screensaver0-dev
)
# What running it without a desktop needs.
DESKTOP_PACKAGES=(xvfb xauth dbus-x11 trayer x11-utils xdotool imagemagick fonts-wqy-microhei)
# What the tests add to that desktop: a real window manager, and a program for it to make
# full-screen (the busy watch's test).
TEST_DESKTOP_PACKAGES=(openbox xterm)
# What making and checking the packages needs: the .deb's library dependencies
# (dpkg-shlibdeps, which CPack runs on the files `file` finds to be programs), the desktop
# entry's and the metainfo's validators, and the Windows installer's compiler.
PACKAGING_PACKAGES=(dpkg-dev file desktop-file-utils appstream nsis)

# The CMake packages (find_package names) that each list above brings, and those that only
# the test command's packages bring. Every find_package of the tree is named in one of them:
# the test command checks that, and configures the run command's preset with the test-only
# ones made unavailable, so the run command keeps working with its own packages alone.
APP_CMAKE_PACKAGES=(tomlplusplus nlohmann_json SQLite3 Qt6)
TEST_ONLY_CMAKE_PACKAGES=(GTest benchmark)
