#!/usr/bin/env bash
# Checks Orvanel as a user gets it, never the build folder:
#   install_test.sh prefix BUILD_DIR VERSION SOURCE_DIR APP_ID   cmake --install into a fresh prefix
#   install_test.sh deb    BUILD_DIR VERSION SOURCE_DIR APP_ID   cpack's .deb, unpacked into a fresh root
# Both validate the desktop entry, the metainfo and the manual page, look at
# every icon and run the installed programs with a home of their own, whose
# XDG folders receive the settings and wallpapers.
set -euo pipefail

mode=${1:?prefix or deb}
build=$(cd "${2:?build folder}" && pwd)
version=${3:?version}
source_dir=$(cd "${4:?source folder}" && pwd)
APP_ID=${5:?application id}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null 2>&1 || fail "$1 is missing (package $2; scripts/deps.sh lists it)"
}


# Every file an installed Orvanel brings, relative to the prefix. Anything
# else (a test program, a static library, a config.ini written beside the
# program) is a fault.
EXPECTED_FILES="bin/orvanel
bin/orvanel-cli
lib/orvanel/orvanel-cli-draw.so
share/applications/$APP_ID.desktop
share/icons/hicolor/128x128/apps/$APP_ID.png
share/icons/hicolor/256x256/apps/$APP_ID.png
share/icons/hicolor/48x48/apps/$APP_ID.png
share/icons/hicolor/scalable/apps/$APP_ID.svg
share/man/man1/orvanel-cli.1
share/metainfo/$APP_ID.metainfo.xml"

check_file_list() {
    local prefix=$1 actual
    actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
    if [ "$actual" != "$(LC_ALL=C sort <<<"$EXPECTED_FILES")" ]; then
        diff <(LC_ALL=C sort <<<"$EXPECTED_FILES") <(echo "$actual") >&2 || true
        fail "installed files differ from the expected set (< expected, > installed)"
    fi
    local program
    for program in orvanel orvanel-cli; do
        [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
    done
}

# le32 FILE OFFSET: the little-endian 32-bit number at OFFSET.
le32() {
    local b
    read -r -a b <<<"$(od -An -tu1 -j "$2" -N4 "$1")"
    echo $((b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24))
}
be32() {
    local b
    read -r -a b <<<"$(od -An -tu1 -j "$2" -N4 "$1")"
    echo $((b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]))
}

check_desktop_entry() {
    local prefix=$1 file="$1/share/applications/$APP_ID.desktop" out
    out=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate failed:
$out"
    [ -z "$out" ] || fail "desktop-file-validate complained:
$out"
    echo "desktop-file-validate: clean"
    # What the menu runs and shows must be what was installed beside it.
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$file")
    icon=$(sed -n 's/^Icon=//p' "$file")
    [ "$exec" = orvanel ] || fail "Exec runs \"$exec\", not orvanel from the PATH"
    [ -x "$prefix/bin/$exec" ] || fail "Exec=$exec is not among the installed programs"
    [ "$icon" = "$APP_ID" ] || fail "Icon=$icon is not the application id"
    if grep -q '=/' "$file"; then
        fail "the desktop entry holds an absolute path"
    fi
}

check_metainfo() {
    local prefix=$1 file="$1/share/metainfo/$APP_ID.metainfo.xml" out
    out=$(appstreamcli validate --no-net "$file" 2>&1) || fail "appstreamcli validate failed:
$out"
    if grep -E '^[EW]: ' <<<"$out" >&2; then
        fail "appstreamcli validate reports warnings or errors"
    fi
    echo "appstreamcli validate: $(grep -c '^[IP]: ' <<<"$out" || true) remarks below warning level"
    grep -q "<id>$APP_ID</id>" "$file" || fail "metainfo id is not $APP_ID"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$file" ||
        fail "metainfo does not launch the installed desktop entry"
    grep -q "<release version=\"$version\"" "$file" || fail "metainfo has no release $version"
    local binary
    for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$file"); do
        [ -x "$prefix/bin/$binary" ] || fail "metainfo provides $binary, which is not installed"
    done
}

check_icons() {
    local prefix=$1 size png
    for size in 48 128 256; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
        [ -f "$png" ] || fail "no ${size}px icon"
        [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
            fail "the ${size}px icon is not a PNG"
        # IHDR: width and height, big-endian, at bytes 16 and 20.
        [ "$(be32 "$png" 16)x$(be32 "$png" 20)" = "${size}x${size}" ] ||
            fail "the ${size}px icon is $(be32 "$png" 16)x$(be32 "$png" 20)"
    done
    grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$APP_ID.svg" ||
        fail "the scalable icon is not an SVG"
}

# The manual page renders without a warning and knows every command and
# option that `orvanel-cli help` lists.
check_manual() {
    local prefix=$1 page="$1/share/man/man1/orvanel-cli.1" help errors
    errors=$(LC_ALL=C.UTF-8 MANWIDTH=80 MAN_DISABLE_SECCOMP=1 \
        man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man cannot show the page:
$errors"
    [ -z "$errors" ] || fail "the manual page has formatting warnings:
$errors"
    help=$(run_cli "$prefix" help) || fail "orvanel-cli help failed"
    local word
    for word in $(sed -n 's/^  \([a-z]\+\) .*/\1/p' <<<"$help"); do
        grep -Eq "^\.B(R|I)? $word( |$)" "$page" || fail "the manual page lacks the command $word"
    done
    for word in $(grep -o -- '--[a-z]\+' <<<"$help" | sort -u); do
        grep -qF -- "${word//-/\\-}" "$page" || fail "the manual page lacks the option $word"
    done
    echo "manual page: renders cleanly, covers $(sed -n 's/^  \([a-z]\+\) .*/\1/p' <<<"$help" | wc -l) commands"
}

# run_cli PREFIX ARGS...: the installed orvanel-cli with a home of its own,
# no display and Qt left to pick its platform (the program chooses
# offscreen), and nothing from the build folder on the library path.
run_cli() {
    local prefix=$1
    shift
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH \
        -u DBUS_SESSION_BUS_ADDRESS \
        HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" \
        XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache" \
        XDG_RUNTIME_DIR="$WORK/runtime" \
        "$prefix/bin/orvanel-cli" "$@"
}

check_programs_run() {
    local prefix=$1 out bmp="$WORK/out/x.bmp" config="$WORK/config/config.ini"
    mkdir -p "$WORK/home" "$WORK/out" "$WORK/config" "$WORK/runtime"
    chmod 700 "$WORK/runtime"

    out=$(run_cli "$prefix" day 2024-02-10) || fail "orvanel-cli day failed"
    { grep -q '正月初一' <<<"$out" && grep -q '春节' <<<"$out"; } ||
        fail "orvanel-cli day 2024-02-10 is not the Spring Festival:
$out"

    out=$(run_cli "$prefix" make --out "$bmp" --config "$config") || fail "orvanel-cli make failed"
    [ "$out" = "$bmp" ] || fail "orvanel-cli make printed \"$out\", not the file it made"
    [ "$(head -c 2 "$bmp")" = BM ] || fail "the wallpaper is not a BMP file"
    local size width height bpp
    size=$(le32 "$bmp" 2)
    width=$(le32 "$bmp" 18)
    height=$(le32 "$bmp" 22)
    bpp=$(($(le32 "$bmp" 28) & 0xffff))
    [ "$size" -eq "$(stat -c %s "$bmp")" ] || fail "the BMP header says $size bytes, the file differs"
    { [ "$width" -gt 0 ] && [ "$height" -ne 0 ]; } || fail "the BMP is ${width}x${height}"
    [ "$bpp" -eq 24 ] || [ "$bpp" -eq 32 ] || fail "the BMP has $bpp bits per pixel"
    # The settings went to the file named with --config and nowhere else.
    grep -qi "^lastsavedpic *= *$bmp\$" "$config" || fail "make did not record the wallpaper in $config"
    echo "orvanel-cli make: ${width}x${height}, $bpp bits per pixel, $size bytes"
}

# An installed copy keeps its settings and wallpapers in the user's XDG
# folders without being told (no --config), turns the daily refresh on and
# off there, and runs one window. What it must not do, write beside itself,
# check_file_list finds afterwards.
check_xdg_folders() {
    local prefix=$1 out config="$WORK/home/.config" data="$WORK/home/.local/share"
    rm -rf "$WORK/home"
    mkdir -p "$WORK/home"

    out=$(run_cli "$prefix" make) || fail "orvanel-cli make without --config failed"
    [[ $out == "$data/orvanel/wallpapers/"*.bmp ]] ||
        fail "the wallpaper went to \"$out\", not into $data/orvanel/wallpapers/"
    [ "$(head -c 2 "$out")" = BM ] || fail "the wallpaper in the XDG data folder is not a BMP file"
    local ini="$config/orvanel/config.ini"
    [ -f "$ini" ] || fail "no $ini after make"
    grep -qi "^lastsavedpic *= *$out\$" "$ini" || fail "make did not record the wallpaper in $ini"
    [ "$(stat -c %a "$config/orvanel")" = 700 ] || fail "$config/orvanel is not private"
    echo "orvanel-cli make: settings in \$XDG_CONFIG_HOME/orvanel, wallpaper in \$XDG_DATA_HOME/orvanel/wallpapers"

    # The daily refresh names that same file with --config, on an account
    # that may not have the folder yet.
    rm -rf "$config/orvanel"
    run_cli "$prefix" make --config "$ini" >/dev/null || fail "orvanel-cli make --config $ini failed"
    [ -f "$ini" ] || fail "make --config $ini on a fresh account wrote no settings"

    # The daily refresh runs this installed orvanel-cli with that config.ini.
    # Without a desktop session it could not set the wallpaper, and is not
    # turned on. In a GNOME session, without a user manager to reach,
    # systemctl fails and the units wait for the next login; without systemd
    # a login entry is written.
    local refused=0
    out=$(
        unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION XDG_SESSION_TYPE \
            KDE_FULL_SESSION SWAYSOCK HYPRLAND_INSTANCE_SIGNATURE
        run_cli "$prefix" auto-update on 2>&1
    ) || refused=$?
    [ "$refused" -eq 1 ] || fail "auto-update on without a desktop session exited $refused:
$out"
    [[ "$out" == *"请在桌面会话中开启"* ]] || fail "auto-update on without a desktop does not say why:
$out"
    [ "$(cd "$config" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = \
        "./orvanel ./orvanel/.config.ini.lock ./orvanel/.config.ini.wallpapers ./orvanel/config.ini " ] ||
        fail "a refused auto-update on left files behind: $(find "$config")"
    out=$(XDG_CURRENT_DESKTOP=GNOME run_cli "$prefix" auto-update on) ||
        fail "orvanel-cli auto-update on failed"
    out=$(run_cli "$prefix" auto-update status) || fail "orvanel-cli auto-update status failed"
    grep -qF "\"$prefix/bin/orvanel-cli\" make --set --config \"$ini\"" <<<"$out" ||
        fail "the refresh does not run the installed orvanel-cli with $ini:
$out"
    run_cli "$prefix" auto-update off >/dev/null || fail "orvanel-cli auto-update off failed"
    [ "$(cd "$config" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = \
        "./orvanel ./orvanel/.config.ini.lock ./orvanel/.config.ini.wallpapers ./orvanel/config.ini " ] || fail "auto-update off left files behind: $(find "$config")"
    echo "orvanel-cli auto-update: on, status and off round trip"

    # The window, offscreen: it comes up with its settings folder in place
    # and listens for later starts on a socket named after its settings file;
    # a second start hands over and ends.
    local first socket
    socket=$WORK/runtime/$APP_ID-$(printf %s "$(realpath -m "$config/orvanel/config.ini")" |
        sha256sum | cut -c1-16)
    env -u DISPLAY -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH -u DBUS_SESSION_BUS_ADDRESS \
        QT_QPA_PLATFORM=offscreen HOME="$WORK/home" XDG_CONFIG_HOME="$config" \
        XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$WORK/runtime" "$prefix/bin/orvanel" \
        >/dev/null 2>&1 &
    first=$!
    local tries=0
    until [ -S "$socket" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ] || ! kill -0 "$first" 2>/dev/null; then
            kill "$first" 2>/dev/null || true
            fail "the installed orvanel did not come up"
        fi
        sleep 0.05
    done
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH \
        QT_QPA_PLATFORM=offscreen HOME="$WORK/home" XDG_CONFIG_HOME="$config" \
        XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$WORK/runtime" "$prefix/bin/orvanel" \
        >/dev/null 2>&1 || { kill "$first"; fail "a second orvanel did not hand over to the first"; }
    kill -0 "$first" 2>/dev/null || fail "the first orvanel ended when the second started"
    kill "$first"
    wait "$first" 2>/dev/null || true
    echo "orvanel: one window; a second start hands over"
}

# No program may look for libraries in the build or source folder, nor find
# any there.
check_no_build_paths() {
    local program dynamic entries libraries
    for program in "$@"; do
        dynamic=$(readelf -d "$program") || fail "readelf cannot read $program"
        entries=$(grep -E 'R(UN)?PATH' <<<"$dynamic" || true)
        if [ -n "$entries" ] && grep -qF -e "$build" -e "$source_dir" <<<"$entries"; then
            fail "$program looks for libraries in the build tree: $entries"
        fi
        libraries=$(env -u LD_LIBRARY_PATH ldd "$program") || fail "ldd cannot read $program"
        if grep -F -e "$build" -e "$source_dir" <<<"$libraries" >&2; then
            fail "$program loads libraries from the build tree"
        fi
        if grep 'not found' <<<"$libraries" >&2; then
            fail "$program misses libraries"
        fi
    done
}

# Nothing installed may load libraries from the folder it is started in.
check_runpath() {
    bash "$source_dir/tests/binaries/check_runpath.sh" "$1" "$1/bin/orvanel-cli" ||
        fail "an installed program may load libraries from the current folder"
}

need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need man man-db
need readelf binutils

case $mode in
prefix)
    prefix="$WORK/prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    check_desktop_entry "$prefix"
    check_metainfo "$prefix"
    check_icons "$prefix"
    check_manual "$prefix"
    check_programs_run "$prefix"
    check_xdg_folders "$prefix"
    check_no_build_paths "$prefix/bin/orvanel" "$prefix/bin/orvanel-cli"
    check_runpath "$prefix"
    # Last, so that a file the programs wrote beside themselves shows up.
    check_file_list "$prefix"
    ;;
deb)
    need cpack cmake
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    (cd "$build" && cpack -G DEB -B "$WORK/package" >"$WORK/cpack.log" 2>&1) || {
        cat "$WORK/cpack.log" >&2
        fail "cpack could not make the package"
    }
    deb="$WORK/package/orvanel_${version}_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$WORK/package")"

    info=$(dpkg-deb -I "$deb")
    depends=$(sed -n 's/^ Depends: //p' <<<"$info")
    echo "Depends: $depends"
    for field in 'Package: orvanel' "Version: $version" 'Section: utils' \
        'Maintainer: Velmora <'; do
        grep -q "^ $field" <<<"$info" || fail "the package control lacks \"$field\":
$info"
    done
    for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-noto-cjk qt6-image-formats-plugins; do
        grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
    done

    # Everything under /usr, nothing in /usr/local.
    if dpkg-deb -c "$deb" | awk '{print $6}' | grep -Ev '^\./(usr/.*)?$' >&2; then
        fail "the package installs outside /usr"
    fi

    root="$WORK/root"
    dpkg-deb -x "$deb" "$root"
    check_desktop_entry "$root/usr"
    check_metainfo "$root/usr"
    check_icons "$root/usr"
    check_manual "$root/usr"
    check_programs_run "$root/usr"
    check_xdg_folders "$root/usr"
    check_no_build_paths "$root/usr/bin/orvanel" "$root/usr/bin/orvanel-cli"
    check_runpath "$root/usr"
    for program in "$root/usr/bin/orvanel" "$root/usr/bin/orvanel-cli"; do
        sections=$(readelf -S "$program") || fail "readelf cannot read $program"
        if grep -q '\.symtab' <<<"$sections"; then
            fail "$program in the package is not stripped"
        fi
    done
    check_file_list "$root/usr"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: install ($mode)"
