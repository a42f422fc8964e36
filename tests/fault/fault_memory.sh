#!/usr/bin/env bash
# A picture too large for the memory there is: refused with a message before
# it is decoded. An address-space limit (ulimit -v) stands in for a small
# machine. The picture is 115 KB of grey that decodes to 121 million pixels
# (484 MB). Under the address sanitizer, which reserves terabytes of address
# space for itself, no such limit can be set: the test is then skipped.
source "$(dirname "$0")/fault_lib.sh"
libraries=$(ldd "$CLI") || fail "ldd cannot read $CLI"
if grep -q libasan <<<"$libraries"; then
    echo "skipped: the address sanitizer cannot run under an address-space limit"
    exit $SKIP
fi
big=$(dirname "$0")/data/grey-11000x11000.png
status=0
(ulimit -v 700000 && "$CLI" render --picture "$big" --out "$WORK/b.bmp" --config "$WORK/config.ini") \
    >/dev/null 2>"$WORK/err" || status=$?
[ $status -eq 1 ] || fail "an 11000 x 11000 picture on a small machine exited with $status: $(cat "$WORK/err")"
grep -q "内存不足" "$WORK/err" || fail "no message about memory: $(cat "$WORK/err")"
[ ! -e "$WORK/b.bmp" ] || fail "a refused picture left a file"
echo "memory: a picture needing more than a small machine has is refused before decoding"
