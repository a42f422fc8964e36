#!/usr/bin/env bash
# Sizes, dates and names the program cannot use: each is refused up front
# with a clear message, never an allocation of gigabytes, a crash or an
# internal error.
source "$(dirname "$0")/fault_lib.sh"
ini=$WORK/config.ini

# run EXPECTED_STATUS COMMAND...: runs orvanel-cli, keeps stderr in $WORK/err.
run() {
    local expected=$1 status=0
    shift
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ $status -eq "$expected" ] || fail "orvanel-cli $* exited with $status: $(cat "$WORK/err")"
}
bmp_size() { # width x height from a BMP header
    echo "$(od -An -tu4 -j18 -N4 "$1" | tr -d ' ')x$(od -An -td4 -j22 -N4 "$1" | tr -d ' -')"
}

# A preview box of 26667 x 26667 pixels (5.6 GB) and boxes beyond any picture.
run 2 render --preview --inner 400000,400000 --out "$WORK/p.bmp" --config "$ini"
grep -q "超出范围" "$WORK/err" || fail "no message for --inner: $(cat "$WORK/err")"
run 2 render --preview --inner 290000,290000 --out "$WORK/p.bmp" --config "$ini"
grep -q "太大" "$WORK/err" || fail "no message for a preview over the pixel limit"
run 2 render --box 0,0,1e9,3210 --out "$WORK/p.bmp" --config "$ini"
[ ! -e "$WORK/p.bmp" ] || fail "a refused render wrote a file"

# A stored box beyond any picture takes the default place and size.
printf '[pos]\nx=5e9\ny=-7e12\nwidth=4000000000\nheight=3e38\n' >"$ini"
run 0 render --preview --out "$WORK/p.bmp" --config "$ini"
[ "$(bmp_size "$WORK/p.bmp")" = "458x206" ] || fail "stored box gave a preview of $(bmp_size "$WORK/p.bmp")"

# A picture too large for the memory there is: said before decoding. The
# address-space limit stands in for a small machine (not under the address
# sanitizer, which needs terabytes of address space for itself). The picture
# is 115 KB of grey that decodes to 121 million pixels.
big=$(dirname "$0")/data/grey-11000x11000.png
libraries=$(ldd "$CLI") || fail "ldd cannot read $CLI"
if grep -q libasan <<<"$libraries"; then
    echo "memory part skipped under the address sanitizer"
else
    status=0
    (ulimit -v 700000 && "$CLI" render --picture "$big" --out "$WORK/b.bmp" --config "$ini") \
        >/dev/null 2>"$WORK/err" || status=$?
    [ $status -eq 2 ] || fail "an 11000 x 11000 picture on a small machine exited with $status: $(cat "$WORK/err")"
    grep -q "内存不足" "$WORK/err" || fail "no message about memory: $(cat "$WORK/err")"
fi

# A month the calendar cannot draw whole: a usage error naming the range (or,
# where the calendar leaves such days blank, a picture), never an internal one.
status=0
"$CLI" render --date 1900-01-31 --out "$WORK/d.bmp" --config "$ini" 2>"$WORK/err" || status=$?
case $status in
0) ;;
2) grep -q "1900-01-31 至 2050-01-22" "$WORK/err" || fail "no range in: $(cat "$WORK/err")" ;;
*) fail "render --date 1900-01-31 exited with $status: $(cat "$WORK/err")" ;;
esac

# A file name that is not in the locale's encoding cannot be written back
# under the same name: refused, and nothing is written under another.
run 2 render --out "$WORK/$(printf '\xff\xfe').bmp" --config "$ini"
grep -q "编码" "$WORK/err" || fail "no message about the name's encoding: $(cat "$WORK/err")"
[ -z "$(find "$WORK" -name '*�*')" ] || fail "written under a garbled name"
echo "limits: huge boxes, previews, pictures, out-of-range months and foreign names refused with messages"
