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

# (A picture too large for the memory there is: fault_memory.sh.)

# The first month of the lunar table draws, its days before the table
# without a caption; the month before it is a usage error naming the range.
run 0 render --date 1900-01-31 --out "$WORK/d.bmp" --config "$ini"
is_whole_bmp "$WORK/d.bmp" || fail "render --date 1900-01-31 wrote no whole BMP"
run 2 render --date 1899-12-31 --out "$WORK/e.bmp" --config "$ini"
grep -q "1900-01 至 2050-01" "$WORK/err" || fail "no range in: $(cat "$WORK/err")"
[ ! -e "$WORK/e.bmp" ] || fail "a refused month wrote a file"

# A file name that is not in the locale's encoding cannot be written back
# under the same name: refused, and nothing is written under another.
run 2 render --out "$WORK/$(printf '\xff\xfe').bmp" --config "$ini"
grep -q "编码" "$WORK/err" || fail "no message about the name's encoding: $(cat "$WORK/err")"
[ -z "$(find "$WORK" -name '*�*')" ] || fail "written under a garbled name"

# Monitors a config.ini may claim: 30000 x 30000 pixels (3.6 GB a copy of
# the picture), and two of 20000 x 20000 side by side, are refused at once,
# naming the monitor or the span, and nothing is written.
mkdir -p "$WORK/walls"
: >"$WORK/walls/keep.txt"
for layout in "HUGE 0,0 30000x30000 30000x30000 1 primary" \
    "L 0,0 1920x1080 1920x1080 1 primary; R 19000,0 1920x1080 1920x1080 1 -"; do
    printf '[basic]\nsaveDir=%s/\nperscreen=1\n[screens]\nlayout=%s\n' "$WORK/walls" "$layout" >"$ini"
    run 1 make --config "$ini"
    grep -q "超出了程序能生成的图片大小" "$WORK/err" || fail "no message for $layout: $(cat "$WORK/err")"
    [ "$(ls "$WORK/walls")" = keep.txt ] || fail "a refused make wrote: $(ls "$WORK/walls")"
done
echo "limits: huge boxes, previews, monitors, out-of-range months and foreign names refused with messages"
