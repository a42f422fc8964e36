#!/usr/bin/env bash
# A full file system (an 8 MB tmpfs; root only, skipped otherwise): a write
# that cannot land changes nothing, leaves nothing behind, and says that the
# disk is full.
source "$(dirname "$0")/fault_lib.sh"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: mounting a small file system needs root"
    exit $SKIP
fi
disk=$WORK/disk
mkdir -p "$disk"
if ! mount -t tmpfs -o size=8m,mode=755 orvanel-full "$disk" 2>/dev/null; then
    echo "skipped: cannot mount a tmpfs here"
    exit $SKIP
fi
trap 'umount "$disk" 2>/dev/null; cleanup_work' EXIT

config_with_save_dir "$disk/config.ini" "$disk/walls"
"$TOOL" write "$disk/config.ini" pos y 1 || fail "a write on the empty disk did not land"
cp "$disk/config.ini" "$WORK/before"
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true # until the disk is full

"$TOOL" write "$disk/config.ini" pos width 7000 && fail "a write on a full disk said it landed"
cmp -s "$WORK/before" "$disk/config.ini" || fail "a failed write changed config.ini"
[ "$(temporaries "$disk")" -eq 0 ] || fail "a failed write left a temporary file"

# make_fails WHAT: make exits with 1 saying the disk is full, and leaves no
# temporary file behind.
make_fails() {
    local status=0
    "$CLI" make --config "$disk/config.ini" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ $status -eq 1 ] || fail "$1 on a full disk exited with $status"
    grep -q "磁盘已满" "$WORK/err" || fail "$1 did not say the disk is full: $(cat "$WORK/err")"
    [ "$(temporaries "$disk/walls")" -eq 0 ] || fail "$1 left a temporary file"
}
make_fails "make"
[ -z "$(ls "$disk/walls"/*.bmp 2>/dev/null)" ] || fail "make left part of a wallpaper"

set +e
"$CLI" render --config "$disk/config.ini" --out "$disk/walls/x.png" >/dev/null 2>"$WORK/err"
status=$?
set -e
[ $status -eq 1 ] || fail "render on a full disk exited with $status"
grep -q "磁盘已满" "$WORK/err" || fail "render did not say the disk is full: $(cat "$WORK/err")"
# Orvanel's message alone, no line of the image library's own.
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "render said more than its message: $(cat "$WORK/err")"

rm "$disk/filler"
"$TOOL" write "$disk/config.ini" pos width 7000 || fail "the write did not land once there was room"
"$CLI" make --config "$disk/config.ini" >/dev/null || fail "make failed once there was room"
made=$(ls "$disk/walls"/*.bmp)

# A file for each of two monitors, with room left for one (about 3 MB of the
# 8 after the wallpaper just made; each file is 2.6 MB): the make fails at
# the second and takes back the first.
"$TOOL" write "$disk/config.ini" basic perscreen 1 screens layout \
    "A 0,0 1280x720 1280x720 1 primary; B 1280,0 1280x720 1280x720 1 -" ||
    fail "the monitors could not be written"
make_fails "a make for each monitor"
[ "$(ls "$disk/walls"/*.bmp)" = "$made" ] || fail "that make left files: $(ls "$disk/walls")"
echo "full disk: writes and makes, also one for each monitor, refused cleanly with a message, and work again with room"
