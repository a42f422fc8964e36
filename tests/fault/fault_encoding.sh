#!/usr/bin/env bash
# config.ini in the encodings it comes in: a UTF-8 file with GBK lines typed
# into it, an old GBK file with a short value that is also valid UTF-8, a
# UTF-16 file, CR-only line ends, a file over 1 MB. Read by the real reader
# (orvanel-cli render --trace shows the typeface it took from the file) and
# written back with untouched lines byte for byte.
source "$(dirname "$0")/fault_lib.sh"
typeface() { # the typeface render takes from INI
    "$CLI" render --config "$1" --out "$WORK/t.png" --trace 2>"$WORK/err" | head -n 1 | cut -f2
}

ini=$WORK/mixed/config.ini
mkdir -p "$WORK/mixed"
# "选项" in GBK in a comment, 宋体 in UTF-8, 图片 in GBK (also valid UTF-8),
# CR-only line ends throughout.
printf '; \xd1\xa1\xcf\xee\r[basic]\rfont=\xe5\xae\x8b\xe4\xbd\x93\r[pos]\rlastPic=/x/\xcd\xbc\xc6\xac/a.jpg\r' >"$ini"
cp "$ini" "$WORK/before"
[ "$(typeface "$ini")" = "宋体" ] || fail "font read as $(typeface "$ini")"
[ "$("$TOOL" get "$ini" pos lastPic)" = "/x/图片/a.jpg" ] || fail "GBK path misread"
"$TOOL" write "$ini" pos x 3360 || fail "write failed"
expected=$(printf '; \xd1\xa1\xcf\xee\r[basic]\rfont=\xe5\xae\x8b\xe4\xbd\x93\r[pos]\rlastPic=/x/\xcd\xbc\xc6\xac/a.jpg\rx=3360\r')
[ "$(cat "$ini")" = "$expected" ] || fail "untouched lines or line ends changed: $(od -c "$ini" | head)"

# UTF-16 as Windows editors save it.
printf '\xff\xfe[\0b\0a\0s\0i\0c\0]\0\r\0\n\0f\0o\0n\0t\0=\0\xd1\x9e\x53\x4f\r\0\n\0' >"$WORK/utf16.ini"
[ "$(typeface "$WORK/utf16.ini")" = "黑体" ] || fail "UTF-16 font read as $(typeface "$WORK/utf16.ini")"
"$TOOL" write "$WORK/utf16.ini" basic bold 1 || fail "UTF-16 write failed"
[ "$(head -c 2 "$WORK/utf16.ini" | od -An -tx1 | tr -d ' ')" = "fffe" ] || fail "UTF-16 file lost its BOM"
[ "$(typeface "$WORK/utf16.ini")" = "黑体" ] || fail "UTF-16 font lost by the write"

# Over 1 MB: neither read nor written, and the user hears which file.
big=$WORK/big/config.ini
mkdir -p "$WORK/big"
{ printf '[basic]\nfont=黑体\n'; head -c 1100000 /dev/zero | tr '\0' 'x'; } >"$big"
sum=$(md5sum <"$big")
[ "$(typeface "$big")" = "宋体" ] || fail "the big file was read"
grep -q "$big" "$WORK/err" || fail "no warning naming the big file: $(cat "$WORK/err")"
"$TOOL" write "$big" pos x 1 && fail "the big file was written"
[ "$(md5sum <"$big")" = "$sum" ] || fail "the big file changed"
echo "encodings: mixed UTF-8/GBK, CR-only, UTF-16 read and kept; a 1 MB file left alone"
