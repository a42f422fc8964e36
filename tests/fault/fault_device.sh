#!/usr/bin/env bash
# A device planted in the wallpaper folder as --out (a null device of the
# test's own, never the real one): make refuses it, as it is no wallpaper
# file and outside /dev; render streams into it; it stays a device. Making a
# device node needs root (and the right to make nodes): skipped otherwise.
source "$(dirname "$0")/fault_lib.sh"
dir=$WORK/planted
config_with_save_dir "$dir/config.ini" "$dir/walls"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: making a device node needs root"
    exit $SKIP
fi
if ! mknod "$dir/walls/null" c 1 3 2>"$WORK/err"; then
    echo "skipped: no device nodes can be made here: $(cat "$WORK/err")"
    exit $SKIP
fi
status=0
"$CLI" make --config "$dir/config.ini" --out "$dir/walls/null" >/dev/null 2>"$WORK/err" || status=$?
[ $status -eq 1 ] || fail "make onto a device exited with $status"
grep -q "字符设备" "$WORK/err" || fail "make did not say why: $(cat "$WORK/err")"
[ -z "$("$TOOL" get "$dir/config.ini" pos lastsavedpic)" ] || fail "make onto a device recorded it"
"$CLI" render --config "$dir/config.ini" --out "$dir/walls/null" || fail "render into a device failed"
[ -c "$dir/walls/null" ] || fail "the device was replaced"
echo "device: refused by make, streamed into by render, still a device"
