# install_packages NAME...: installs the Debian packages that are missing (with sudo when
# not root); quick when everything is already there.
install_packages() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    echo "Installing Debian packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -q >/dev/null &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null >/dev/null
}

# What building and running the application needs.
APP_PACKAGES=(
    build-essential g++ cmake ninja-build pkg-config
    libtomlplusplus-dev nlohmann-json3-dev zlib1g-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
    libx11-dev
)
# What running it without a desktop needs.
DESKTOP_PACKAGES=(xvfb xauth dbus-x11 trayer x11-utils xdotool imagemagick fonts-wqy-microhei)
