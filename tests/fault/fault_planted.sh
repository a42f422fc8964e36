#!/usr/bin/env bash
# Things planted where the program writes: a link at the next wallpaper's
# name, a FIFO as --out, a FIFO as config.ini, a link as config.ini, a
# document where the last wallpaper was.
source "$(dirname "$0")/fault_lib.sh"
dir=$WORK/planted
config_with_save_dir "$dir/config.ini" "$dir/walls"
echo "four years of work" >"$WORK/thesis.odt"

# Links at every name a make in the next seconds could take.
now=$(date +%s)
for second in $(seq 0 4); do
    ln -s "$WORK/thesis.odt" "$dir/walls/$(date -d "@$((now + second))" +%Y%-m%-d%-H%-M%-S).bmp"
done
made=$("$CLI" make --config "$dir/config.ini") || fail "make with planted links failed"
[ "$(cat "$WORK/thesis.odt")" = "four years of work" ] || fail "the link's target was overwritten"
is_whole_bmp "$made" || fail "the wallpaper did not replace the link: $made"

# A FIFO as --out: make refuses it, render streams into it; it stays a FIFO.
mkfifo "$dir/out.bmp"
set +e
"$CLI" make --config "$dir/config.ini" --out "$dir/out.bmp" >/dev/null 2>"$WORK/err"
status=$?
set -e
[ $status -eq 1 ] || fail "make onto a FIFO exited with $status"
grep -q "命名管道" "$WORK/err" || fail "make did not say why: $(cat "$WORK/err")"
cat "$dir/out.bmp" >"$WORK/streamed" &
reader=$!
timeout 20 "$CLI" render --config "$dir/config.ini" --out "$dir/out.bmp" || fail "render into a FIFO failed"
wait "$reader"
[ "$(head -c 2 "$WORK/streamed")" = "BM" ] || fail "the FIFO's reader got no BMP"
[ -p "$dir/out.bmp" ] || fail "the FIFO was replaced"

# (A device planted in the wallpaper folder: fault_device.sh.)

# config.ini as a FIFO: read without waiting, refused with a warning.
mkfifo "$WORK/fifo.ini"
timeout 20 "$CLI" render --config "$WORK/fifo.ini" --out "$WORK/x.bmp" 2>"$WORK/err" ||
    fail "render with a FIFO as config.ini failed"
grep -q "命名管道" "$WORK/err" || fail "no warning about the FIFO config.ini"
[ -p "$WORK/fifo.ini" ] || fail "the FIFO config.ini was replaced"

# config.ini as a link: the file it points to is written, the link stays.
mkdir -p "$WORK/dotfiles"
mv "$dir/config.ini" "$WORK/dotfiles/orvanel.ini"
ln -s "$WORK/dotfiles/orvanel.ini" "$dir/config.ini"
"$TOOL" write "$dir/config.ini" pos y 7 || fail "write through the link failed"
[ -L "$dir/config.ini" ] || fail "the link was replaced"
grep -q '^y=7$' "$WORK/dotfiles/orvanel.ini" || fail "the linked file was not written"

# The last wallpaper's name now holds a document: it is not deleted.
echo "a document" >"$dir/walls/document.bmp"
"$TOOL" write "$dir/config.ini" pos lastsavedpic "$dir/walls/document.bmp" pos lastsetpic "" ||
    fail "cannot plant the document"
"$CLI" make --config "$dir/config.ini" >/dev/null || fail "make failed"
[ "$(cat "$dir/walls/document.bmp")" = "a document" ] || fail "the document was deleted"
echo "planted: links, FIFOs, devices and documents left as they were"
