#!/usr/bin/env bash
# Two monitors on a real Wayland compositor: Debian's sway on the wlroots
# headless backend (no display needed), one output at 1920 x 1080, one at
# 2560 x 1440 with scale 2 to its right. `orvanel-cli screens` lists both,
# each with its place, logical size and device pixels; `orvanel-cli make`
# from a fresh configuration finds them the same way and keeps the calendar
# where the primary one's cover fit shows it. With a wallpaper for each
# monitor (perscreen=1), `make --set` writes one file per output at its
# device pixels and sway shows each on its output through swaybg, and any
# output that comes later the primary one's.
#
# sway refuses to run as root, so under root (as in CI) the compositor and
# its clients run as nobody.
#
# usage: e2e_sway_screens.sh ORVANEL_CLI
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v sway >/dev/null || fail "sway is not installed (scripts/deps.sh)"

WORK=$(mktemp -d)
SWAY_PID=
cleanup() {
    [ -n "$SWAY_PID" ] && kill "$SWAY_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
chmod 755 "$WORK"
# The program where the other user can run it: the command and its drawing
# module beside it.
cli_folder=$(dirname "$(realpath "$1")")
cp "$cli_folder/orvanel-cli" "$cli_folder/orvanel-cli-draw.so" "$WORK/"
mkdir -p "$WORK/run" "$WORK/home" "$WORK/made"
cat >"$WORK/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1920x1080 position 0,0 scale 1
output HEADLESS-2 resolution 2560x1440 position 1920,0 scale 2
CONF

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$WORK/run" "$WORK/home" "$WORK/made"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 700 "$WORK/run"
session=(env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run")

"${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$WORK/sway.conf" \
    >"$WORK/sway.log" 2>&1 &
SWAY_PID=$!

# The compositor's socket, once it listens.
socket=
for _ in $(seq 100); do
    kill -0 "$SWAY_PID" 2>/dev/null || fail "sway ended: $(tail -n 5 "$WORK/sway.log")"
    for candidate in "$WORK"/run/wayland-*; do
        case "$candidate" in
            *.lock | *'*') ;;
            *) [ -S "$candidate" ] && socket=$(basename "$candidate") ;;
        esac
    done
    [ -n "$socket" ] && break
    sleep 0.1
done
[ -n "$socket" ] || fail "sway opened no Wayland socket: $(tail -n 5 "$WORK/sway.log")"

client=("${as_user[@]}" "${session[@]}" WAYLAND_DISPLAY="$socket")
listed=$("${client[@]}" "$WORK/orvanel-cli" screens) || fail "orvanel-cli screens failed"
expected=$(printf 'HEADLESS-1\t0,0\t1920x1080\t1920x1080\t1\tprimary\n'
    printf 'HEADLESS-2\t1920,0\t1280x720\t2560x1440\t2\t-')
[ "$listed" = "$expected" ] || fail "screens listed:
$listed
expected:
$expected"

# make finds the same monitors through a process of its own and keeps the
# box below the rows 1920 x 1080 cuts off 1680 x 1050 (twips 795).
"${client[@]}" "$WORK/orvanel-cli" make --config "$WORK/made/config.ini" \
    --out "$WORK/made/wallpaper.bmp" >/dev/null || fail "orvanel-cli make failed"
made_y=$(sed -n 's/^y=//p' "$WORK/made/config.ini")
[ "$made_y" = 795 ] || fail "make stored pos/y '$made_y', expected 795"

# One file for each output, at its device pixels; sway hands each to swaybg.
swaysock=
for candidate in "$WORK"/run/sway-ipc.*.sock; do
    [ -S "$candidate" ] && swaysock=$candidate
done
[ -n "$swaysock" ] || fail "sway opened no IPC socket"
mkdir -p "$WORK/each/walls"
: >"$WORK/each/walls/placeholder"
printf '[basic]\nsaveDir=%s/\nperscreen=1\n' "$WORK/each/walls" >"$WORK/each/config.ini"
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$WORK/each"
made=$("${client[@]}" SWAYSOCK="$swaysock" XDG_CURRENT_DESKTOP=sway "$WORK/orvanel-cli" make --set \
    --config "$WORK/each/config.ini" 2>"$WORK/each/stderr") ||
    fail "make --set with perscreen=1 failed: $(cat "$WORK/each/stderr")"
[ "$(wc -l <<<"$made")" -eq 2 ] || fail "make --set printed '$made', expected two files"
# bmp_size FILE: width x height from the bitmap's info header.
bmp_size() {
    od -An -t u4 -j 18 -N 8 "$1" | awk '{ print $1 "x" $2 }'
}
for output in HEADLESS-1:1920x1080 HEADLESS-2:2560x1440; do
    name=${output%%:*}
    size=${output#*:}
    file=$(grep -e "-$name\.bmp\$" <<<"$made") || fail "no file for $name in: $made"
    [ "$(dirname "$file")" = "$WORK/each/walls" ] || fail "$file is not in the chosen folder"
    [ "$(bmp_size "$file")" = "$size" ] || fail "$file is $(bmp_size "$file"), expected $size"
    # The swaybg sway started for this output shows this file.
    shown=
    for _ in $(seq 50); do
        for pid in $(pgrep -x swaybg || true); do
            args=$(tr '\0' ' ' <"/proc/$pid/cmdline")
            case "$args" in
                *"-o $name -i $file "*) shown=$pid ;;
            esac
        done
        [ -n "$shown" ] && break
        sleep 0.1
    done
    [ -n "$shown" ] || fail "no swaybg shows $file on $name: $(pgrep -a swaybg || echo none)"
done
# An output that comes later gets the primary monitor's file, which is
# there: "*" names it, not a file of an earlier make that has gone.
primary=$(grep -e '-HEADLESS-1\.bmp$' <<<"$made")
everywhere=
for pid in $(pgrep -x swaybg || true); do
    args=$(tr '\0' ' ' <"/proc/$pid/cmdline")
    case "$args" in
        *"-o * -i "*) everywhere=$args ;;
    esac
done
case "$everywhere" in
    *"-o * -i $primary "*) ;;
    *) fail "output * shows no file of this make: $everywhere" ;;
esac
echo "PASS: orvanel-cli screens lists both of sway's outputs; make keeps to the primary one;" \
    "make --set gives each output its own file at its pixels"
