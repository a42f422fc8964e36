#!/usr/bin/env bash
# A writable config.ini in a folder that may not be written: writes land in
# the file itself. A read-only file in a read-only folder: the write fails
# cleanly. A wallpaper folder that may not be written: make says why. Run as
# an ordinary user (as root: as "nobody", since root writes anywhere).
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
echo "read-only: in-place write landed, read-only file refused, make explained"
