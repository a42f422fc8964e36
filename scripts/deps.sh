#!/usr/bin/env bash
# The one list of Debian packages Orvanel needs, and the routine that installs
# whatever of it is missing. Sourced by run.sh and test.sh.

# Build, unit tests and headless rendering; Qt's image plugins read WebP,
# TIFF and other background pictures beside JPEG, PNG, BMP and GIF.
ORVANEL_BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n qt6-image-formats-plugins
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk
)
# Real-window tests (with a real window manager, Openbox), screenshots and
# the GNOME-family wallpaper setter; the validators of the installed desktop
# entry, metainfo and manual page, and the tools behind the Debian package
# (dpkg-shlibdeps); clang with its runtime libraries (libFuzzer and the
# sanitizers) for the fuzz targets; systemd-analyze, which checks the daily
# refresh's timer and service; sway and Qt's Wayland platform for a real
# two-monitor session without a display; a private session bus for the
# desktop portal's test; node, which runs the KDE Plasma script against a
# stand-in of Plasma's scripting objects; and the real desktops' own parts
# that show the wallpaper (Xfce's xfdesktop and xfwm4, MATE's caja, GNOME's
# shell and screenshot tool, LXQt's pcmanfm-qt), headless on Xvnc (whose
# screens are real RandR outputs) and on GNOME's virtual monitors.
ORVANEL_TEST_PACKAGES=(
    xvfb xauth xdotool imagemagick openbox sway qt6-wayland
    dbus-daemon dbus-session-bus-common
    libglib2.0-bin gsettings-desktop-schemas
    desktop-file-utils appstream man-db dpkg-dev
    clang libclang-rt-14-dev systemd nodejs
    tigervnc-standalone-server x11-xserver-utils x11-utils
    xfdesktop4 xfwm4 xfconf caja dconf-service gnome-shell gnome-screenshot pcmanfm-qt
)
# The Windows build: MinGW-w64 cross compilers, Wine to run the tests (wine
# brings the `wine` command, wine64 the 64-bit loader) and
# NSIS for the installer. Qt for Windows is built from Debian's own source by
# scripts/windows-qt.sh.
ORVANEL_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis dpkg-dev
    qt6-base-dev qt6-base-dev-tools ninja-build cmake
)

# ensure_packages PKG...: installs the packages that are not installed yet.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != 'install ok installed' ]; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "缺少软件包：${missing[*]}；请以 root 身份运行，或先安装 sudo。" >&2
            return 1
        fi
    fi
    echo "正在安装缺少的软件包：${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
