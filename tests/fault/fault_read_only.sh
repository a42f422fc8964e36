#!/usr/bin/env bash
# A writable config.ini in a folder that may not be written: writes land in
# the file itself. A read-only file in a read-only folder: the write fails
# cleanly. A wallpaper folder that may not be written: make says why. A
# config.ini that cannot be written or made: make --set warns on every run
# and the wallpapers do not pile up. A portable copy in a folder that may not
# be written keeps to its own config.ini. Run as an ordinary user (as root:
# as "nobody", since root writes anywhere).
source "$(dirname "$0")/fault_lib.sh"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
        echo "skipped: no way to run as an ordinary user"
        exit $SKIP
    fi
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    # nobody must reach the programs under test.
    for file in "$CLI" "$TOOL"; do
        "${as_user[@]}" test -x "$file" || { echo "skipped: $file is out of nobody's reach"; exit $SKIP; }
    done
fi
folder=$WORK/settings
config_with_save_dir "$folder/config.ini" "$WORK/walls"
[ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$folder" "$WORK/walls"
inode=$(stat -c %i "$folder/config.ini")
chmod 555 "$folder"

"${as_user[@]}" "$TOOL" write "$folder/config.ini" pos y 22.5 basic bold 1 ||
    fail "the write into config.ini in a read-only folder did not land"
[ "$("$TOOL" get "$folder/config.ini" pos y)" = "22.5" ] || fail "the value is not there"
[ "$(stat -c %i "$folder/config.ini")" = "$inode" ] || fail "config.ini was replaced, not rewritten"
head -n 1 "$folder/config.ini" | cmp -s - <(printf '; \xd1\xa1\xcf\xee\n') ||
    fail "the untouched comment changed"

chmod 444 "$folder/config.ini"
cp "$folder/config.ini" "$WORK/before"
if [ ${#as_user[@]} -gt 0 ]; then
    chown root "$folder/config.ini" # not nobody's to make writable again
fi
"${as_user[@]}" "$TOOL" write "$folder/config.ini" pos y 1 && fail "a read-only file in a read-only folder was written"
cmp -s "$WORK/before" "$folder/config.ini" || fail "the failed write changed config.ini"

chmod 555 "$WORK/walls"
chmod 644 "$folder/config.ini"
[ ${#as_user[@]} -eq 0 ] || chown nobody "$folder/config.ini"
set +e
"${as_user[@]}" "$CLI" make --config "$folder/config.ini" >/dev/null 2>"$WORK/err"
status=$?
set -e
[ $status -eq 1 ] || fail "make into a read-only folder exited with $status"
grep -q "没有权限" "$WORK/err" || fail "make did not say why: $(cat "$WORK/err")"

# A config.ini that cannot be written (read-only, in a read-only folder),
# and one that cannot even be made (an XDG folder that may not be written,
# for a copy whose own folder may not be written either): the daily make
# --set still sets the wallpaper and says on every run that nothing could be
# recorded, so that nothing was deleted either: the folder is the user's
# pictures, and pictures of theirs named like Orvanel's wallpapers stay.
# status says so too. The desktop is GNOME's settings on a keyfile.
own_it() { [ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$@"; }
copy=$WORK/copy
mkdir -p "$copy"
cp "$CLI" "$(dirname "$CLI")/orvanel-cli-draw.so" "$copy/"
chmod 555 "$copy"
xdg=$WORK/xdg
mkdir -p "$xdg/glib-2.0/settings" "$WORK/data"
own_it "$xdg" "$WORK/data"
chmod 555 "$xdg"
as_desktop=("${as_user[@]}" env XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile
    XDG_CONFIG_HOME="$xdg" XDG_DATA_HOME="$WORK/data" HOME="$WORK/data")
for kind in read-only unmade; do
    if [ $kind = read-only ]; then
        walls=$WORK/walls-$kind
        settings=$WORK/settings-$kind
        ini=$settings/config.ini
        mkdir -p "$walls" "$settings"
        own_it "$walls"
        printf '[basic]\nsaveDir=%s/\n' "$walls" >"$ini"
        chmod 444 "$ini"
        chmod 555 "$settings"
        config=(--config "$ini")
    else
        walls=$WORK/data/orvanel/wallpapers
        ini=$xdg/orvanel/config.ini
        "${as_user[@]}" mkdir -p "$walls"
        config=()
    fi
    echo "the user's" >"$walls/notes.txt"
    theirs=(1700000000000.png 202405011230.bmp 123456789-holiday.bmp)
    for picture in "${theirs[@]}"; do
        "$CLI" render --config "$WORK/none.ini" --out "$walls/$picture" >/dev/null ||
            fail "could not make $picture"
    done
    own_it "$walls"
    for run in 1 2 3; do
        # Each run one second on, so that each makes a file of its own.
        [ $run -eq 1 ] || sleep 1.1
        status=0
        "${as_desktop[@]}" "$copy/orvanel-cli" make --set "${config[@]}" >/dev/null 2>"$WORK/err" ||
            status=$?
        [ $status -eq 0 ] || fail "$kind config.ini, run $run: make --set exited with $status: $(cat "$WORK/err")"
        grep -q "警告" "$WORK/err" || fail "$kind config.ini, run $run: no warning"
        grep -qF "$ini" "$WORK/err" || fail "$kind config.ini, run $run: the warning names no file: $(cat "$WORK/err")"
        said=$(grep -c "没有删除任何旧墙纸" "$WORK/err" || true)
        [ "$said" -eq 1 ] || fail "$kind config.ini, run $run: said $said times that nothing was deleted: $(cat "$WORK/err")"
    done
    for picture in "${theirs[@]}" notes.txt; do
        [ -f "$walls/$picture" ] || fail "$kind config.ini: the user's $picture was deleted"
    done
    count=$(find "$walls" -maxdepth 1 -name '20*.bmp' ! -name 202405011230.bmp | wc -l)
    [ "$count" -eq 3 ] || fail "$kind config.ini: $count wallpapers after three runs, none to be deleted: $(ls "$walls")"
    "${as_desktop[@]}" "$copy/orvanel-cli" auto-update status "${config[@]}" >"$WORK/out" 2>"$WORK/err" ||
        fail "$kind config.ini: status failed: $(cat "$WORK/err")"
    grep -qF "$ini" "$WORK/out" || fail "$kind config.ini: status does not name the file: $(cat "$WORK/out")"
    grep -q "无法写入" "$WORK/out" || fail "$kind config.ini: status does not say it cannot be written: $(cat "$WORK/out")"
done

# A portable copy whose folder may not be written, with a config.ini in it:
# that file is read (its typeface shows in the trace), not the XDG one.
chmod 755 "$copy"
printf '[basic]\nfont=黑体\n' >"$copy/config.ini"
own_it "$copy/config.ini"
chmod 555 "$copy"
chmod 755 "$xdg"
"${as_desktop[@]}" "$copy/orvanel-cli" render --out "$WORK/data/t.png" --trace >"$WORK/out" 2>"$WORK/err" ||
    fail "the portable copy's render failed: $(cat "$WORK/err")"
[ "$(head -n 1 "$WORK/out" | cut -f2)" = "黑体" ] ||
    fail "the portable copy's config.ini was not read: $(head -n 1 "$WORK/out")"
# Written in place, the folder being closed to the user.
"${as_desktop[@]}" "$copy/orvanel-cli" make --out "$WORK/data/2024111111.bmp" >/dev/null 2>"$WORK/err" ||
    fail "the portable copy's make failed: $(cat "$WORK/err")"
grep -q "^lastsavedpic=$WORK/data/2024111111.bmp\$" "$copy/config.ini" ||
    fail "the portable copy's config.ini was not written: $(cat "$copy/config.ini")"
[ ! -e "$xdg/orvanel/config.ini" ] || fail "an XDG config.ini was made beside the portable one"
echo "read-only: in-place write landed, read-only file refused, make explained; an unrecordable make --set warns every run and deletes nothing of the user's; a read-only portable copy reads its config.ini"
