#!/usr/bin/env bash
# CPU time of `orvanel-cli make --set` with a wallpaper for each monitor
# ([basic] perscreen=1) on two 3840 x 2160 monitors, against one 3840 x 2160
# wallpaper made the ordinary way. No display: the monitors are the layout
# config.ini keeps, as for the daily refresh before login. The desktop is
# sway with a swaymsg that does nothing, so only Orvanel's own work counts.
# The goal: at most 2.2 times the CPU of one 3840 x 2160 wallpaper.
#
# Two pictures:
#   photo     a 3840 x 2160 picture: each monitor's file is the picture as it is
#   built-in  the built-in 1680 x 1050 picture, scaled up for each monitor
#             (against the 3840 x 2160 wallpaper of the photo, and the single
#             1680 x 1050 wallpaper made from the built-in picture)
#
# User plus system time of the whole process per run, the median of the
# samples; each sample times a batch of three runs (/usr/bin/time counts in
# 10 ms steps).
#
#   bench/make_set_screens.sh [path/to/orvanel-cli] [samples]   (default: build/bin/orvanel-cli, 9)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/bin/orvanel-cli}")
runs=${2:-9}
batch=3
[ -x "$cli" ] || { echo "找不到 orvanel-cli：$cli" >&2; exit 2; }
command -v /usr/bin/time >/dev/null || { echo "需要 /usr/bin/time（软件包 time）" >&2; exit 2; }
command -v convert >/dev/null || { echo "需要 convert（软件包 imagemagick）" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/walls" "$work/stand-in" "$work/runtime"
chmod 700 "$work/runtime"
ln -s /bin/true "$work/stand-in/swaymsg"
: >"$work/walls/placeholder"
convert -size 3840x2160 gradient:'#3060a0'-'#e0c080' -quality 92 "$work/photo.jpg"

# config NAME PICTURE PERSCREEN: a config.ini of its own for each setup.
config() {
    local ini="$work/$1.ini"
    printf '[basic]\nsaveDir=%s/\nperscreen=%s\n[pos]\nlastPic=%s\n' \
        "$work/walls" "$3" "$2" >"$ini"
    printf '[screens]\nlayout=%s\nwindow=DP-1\nfit=cover\n' \
        'DP-1 0,0 3840x2160 3840x2160 1 primary; DP-2 3840,0 3840x2160 3840x2160 1 -' >>"$ini"
    echo "$ini"
}

# cpu_ms INI: user + system time of one run in milliseconds, from a batch.
cpu_ms() {
    local times
    times=$(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u SWAYSOCK \
        PATH="$work/stand-in:$PATH" XDG_CURRENT_DESKTOP=sway QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="$work/runtime" \
        /usr/bin/time -f '%U %S' bash -c '
            for ((n = 0; n < $1; n++)); do
                "$2" make --set --config "$3" >/dev/null || exit 1
            done' _ "$batch" "$cli" "$1" 2>&1 | tail -n1) ||
        { echo "orvanel-cli make --set failed: $times" >&2; exit 1; }
    awk -v batch="$batch" '{ printf "%d\n", ($1 + $2) * 1000 / batch + 0.5 }' <<<"$times"
}

median() {
    local ini=$1 samples=() sorted
    cpu_ms "$ini" >/dev/null # warm the caches
    for ((i = 0; i < runs; i++)); do
        samples+=("$(cpu_ms "$ini")")
    done
    sorted=($(printf '%s\n' "${samples[@]}" | sort -n))
    echo "${sorted[$((runs / 2))]}"
}

for picture in photo built-in; do
    case $picture in
    photo) file="$work/photo.jpg" ;;
    built-in) file= ;;
    esac
    one=$(median "$(config "$picture-one" "$file" 0)")
    two=$(median "$(config "$picture-two" "$file" 1)")
    [ "$picture" = photo ] && big=$one
    echo "== $picture: one wallpaper ${one} ms, one for each of two 3840x2160 monitors ${two} ms," \
        "ratio $(awk -v a="$two" -v b="$one" 'BEGIN { printf "%.2f", a / b }')," \
        "against one 3840x2160 wallpaper $(awk -v a="$two" -v b="$big" 'BEGIN { printf "%.2f", a / b }')"
done
