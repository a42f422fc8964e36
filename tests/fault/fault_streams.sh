#!/usr/bin/env bash
# Pictures written to standard output and to device names: `--out -`, and
# names under /dev/ or /proc/ (such as /dev/stdout, or a link of the user's
# that leads there), are written as streams. The link /dev/stdout stays a
# link, for root too; nothing is recorded in config.ini and no wallpaper is
# deleted because of them. Run as root (as CI does) the same also holds for
# an ordinary user.
source "$(dirname "$0")/fault_lib.sh"

root=no
[ "$(id -u)" -eq 0 ] && root=yes
# If a fault turned /dev/stdout into a file, the machine gets its link back.
restore_stdout() {
    if [ $root = yes ] && [ ! -L /dev/stdout ]; then
        rm -f /dev/stdout
        ln -s /proc/self/fd/1 /dev/stdout
    fi
}
trap 'restore_stdout; cleanup_work' EXIT

dir=$WORK/streams
config_with_save_dir "$dir/config.ini" "$dir/walls"
# The wallpaper made last, by name one of Orvanel's own: a make that writes
# to a stream must leave it and its record alone.
"$CLI" render --config "$dir/config.ini" --out "$dir/walls/2024111111.bmp" ||
    fail "cannot make the earlier wallpaper"
"$TOOL" write "$dir/config.ini" pos lastsavedpic "$dir/walls/2024111111.bmp" pos lastsetpic "" ||
    fail "cannot record the earlier wallpaper"
cp "$dir/config.ini" "$WORK/config-before"

unchanged() { # what a stream must not touch
    cmp -s "$WORK/config-before" "$dir/config.ini" || fail "$1: config.ini changed: $(cat "$dir/config.ini")"
    is_whole_bmp "$dir/walls/2024111111.bmp" || fail "$1: the earlier wallpaper is gone"
    [ -L /dev/stdout ] || fail "$1: /dev/stdout is no longer a link"
}

# run_stream NAME COMMAND...: the command's standard output must be one whole
# BMP and nothing else.
run_stream() {
    local name=$1
    shift
    rm -f "$WORK/out.bmp"
    "$@" >"$WORK/out.bmp" 2>"$WORK/err" || fail "$name exited with $?: $(cat "$WORK/err")"
    is_whole_bmp "$WORK/out.bmp" || fail "$name: standard output is not one whole BMP"
    unchanged "$name"
}

# A private /dev first, where the link can come to no harm if a fault
# replaces it; then the real one.
if [ $root = yes ] && unshare -m true 2>/dev/null; then
    unshare -m bash -c '
        set -e
        mount --make-rprivate /
        mount -t tmpfs orvanel-dev /dev
        ln -s /proc/self/fd /dev/fd
        ln -s /proc/self/fd/1 /dev/stdout
        mknod /dev/null c 1 3
        mknod /dev/urandom c 1 9
        "$1" render --config "$2" --out /dev/stdout >"$3"
        [ -L /dev/stdout ] || { echo "the private /dev/stdout was replaced" >&2; exit 1; }
    ' bash "$CLI" "$dir/config.ini" "$WORK/private.bmp" 2>"$WORK/err" ||
        fail "render --out /dev/stdout in a private /dev: $(cat "$WORK/err")"
    is_whole_bmp "$WORK/private.bmp" || fail "render --out /dev/stdout in a private /dev wrote no BMP"
fi

run_stream "render --out -" "$CLI" render --config "$dir/config.ini" --out -
run_stream "render --out /dev/stdout" "$CLI" render --config "$dir/config.ini" --out /dev/stdout
run_stream "render --out /proc/self/fd/1" "$CLI" render --config "$dir/config.ini" --out /proc/self/fd/1
run_stream "make --out -" "$CLI" make --config "$dir/config.ini" --out -
run_stream "make --out /dev/stdout" "$CLI" make --config "$dir/config.ini" --out /dev/stdout
# A link of the user's that leads to /dev/stdout.
ln -s /dev/stdout "$WORK/to-stdout.bmp"
run_stream "make --out a link to /dev/stdout" "$CLI" make --config "$dir/config.ini" --out "$WORK/to-stdout.bmp"
[ -L "$WORK/to-stdout.bmp" ] || fail "the user's link to /dev/stdout was replaced"

# Appended to a log that is standard output: the picture follows what is
# there, nothing of it is overwritten.
echo "log line" >"$WORK/log"
"$CLI" render --config "$dir/config.ini" --out /dev/stdout >>"$WORK/log" 2>"$WORK/err" ||
    fail "render --out /dev/stdout >> log: $(cat "$WORK/err")"
[ "$(head -n 1 "$WORK/log")" = "log line" ] || fail "the log's first line was overwritten"
tail -c +10 "$WORK/log" >"$WORK/appended.bmp"
is_whole_bmp "$WORK/appended.bmp" || fail "the picture appended to the log is not whole"

# Through a pipe.
"$CLI" render --config "$dir/config.ini" --out - 2>"$WORK/err" | cat >"$WORK/piped.bmp" ||
    fail "render --out - into a pipe: $(cat "$WORK/err")"
is_whole_bmp "$WORK/piped.bmp" || fail "render --out - into a pipe gave no whole BMP"

# A device: written to, left as it is, never recorded.
"$CLI" make --config "$dir/config.ini" --out /dev/null >"$WORK/out" 2>"$WORK/err" ||
    fail "make --out /dev/null: $(cat "$WORK/err")"
[ -c /dev/null ] || fail "/dev/null is no longer a device"
[ ! -s "$WORK/out" ] || fail "make --out /dev/null printed $(cat "$WORK/out")"
unchanged "make --out /dev/null"

# What cannot go with a stream is refused as a usage error.
for line in "make --set --out -" "make --set --out /dev/stdout" "render --trace --out -"; do
    status=0
    # shellcheck disable=SC2086
    "$CLI" $line --config "$dir/config.ini" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ $status -eq 2 ] || fail "$line exited with $status"
    grep -q -- "--out" "$WORK/err" || fail "$line did not say why: $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "$line wrote to standard output"
    unchanged "$line"
done

# An ordinary user, who may not write /dev: the same works.
if [ $root = yes ]; then
    mkdir -p "$WORK/bin" "$WORK/user"
    cp "$CLI" "$(dirname "$CLI")/orvanel-cli-draw.so" "$WORK/bin/"
    chmod -R a+rX "$WORK/bin" "$dir"
    chown 65534:65534 "$WORK/user"
    for out in - /dev/stdout; do
        setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME="$WORK/user" \
            "$WORK/bin/orvanel-cli" render --config "$dir/config.ini" --out "$out" \
            >"$WORK/user/out.bmp" 2>"$WORK/err" ||
            fail "render --out $out as an ordinary user: $(cat "$WORK/err")"
        is_whole_bmp "$WORK/user/out.bmp" || fail "render --out $out as an ordinary user gave no BMP"
    done
    unchanged "an ordinary user's render"
fi
echo "streams: --out -, /dev/stdout, /proc/self/fd/1, a link to it, an appended log, a pipe and /dev/null written as streams; nothing recorded, replaced or deleted"
