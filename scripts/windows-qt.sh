#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, once, into a
# cache outside the clone, and prints the installed prefix. Later calls find
# the finished build and return at once. The cache folder is named after the
# source package's version, so a Debian update of Qt builds a new one.
#
#   ORVANEL_WINDOWS_CACHE   where the cache lives
#                           (default: ${XDG_CACHE_HOME:-~/.cache}/orvanel-windows)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/deps.sh"

cache=${ORVANEL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvanel-windows}
ensure_packages "${ORVANEL_WINDOWS_PACKAGES[@]}"

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
prefix="$cache/qt6-base-$version-mingw64"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# apt-get source needs a deb-src entry for the suite Qt came from.
src_list=/etc/apt/sources.list.d/orvanel-debian-src.sources
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    echo "为 Qt 源码添加 deb-src 软件源：$src_list" >&2
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${sudo[@]}" tee "$src_list" >/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi

work="$cache/work-$version"
rm -rf "$prefix"
mkdir -p "$work"
cd "$work"
echo "正在编译 Windows 版 Qt（$version，双核约需一小时；只需一次）……" >&2
# A build cut short (a stopped session, a reboot) goes on where it stopped:
# the unpacked source and the configured build folder stay until the end.
if [ ! -f build/build.ninja ]; then
    rm -rf src build ./*.dsc ./*.tar.*
    apt-get source -qq --download-only "qt6-base=$version" >/dev/null
    dpkg-source -x ./*.dsc src >/dev/null
    # Qt's own toolchain file chain-loads this one by absolute path: keep it
    # inside the cache so the installed tree does not depend on the clone.
    cp "$here/cmake/mingw-w64-x86_64.cmake" "$cache/mingw-w64-x86_64.cmake"
    cmake -S src -B build -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_network=ON -DFEATURE_tabletevent=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        >configure.log 2>&1 || { tail -40 configure.log >&2; rm -rf build; exit 1; }
fi
cmake --build build --parallel "$(nproc)" >build.log 2>&1 || { tail -60 build.log >&2; exit 1; }
cmake --install build >install.log 2>&1 || { tail -40 install.log >&2; exit 1; }
find "$prefix" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-debug {} +
touch "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix"
