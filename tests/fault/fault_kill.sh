#!/usr/bin/env bash
# kill -9 at random moments during a stream of settings writes and during
# makes: config.ini always parses, holds every key written before the kill
# and keeps the bytes of the lines no write touched; a wallpaper is whole or
# not there; killed writes leave no temporary file that a later write does
# not remove. ORVANEL_FAULT_RUNS (default 40) sets the number of kills of
# each kind.
source "$(dirname "$0")/fault_lib.sh"
runs=${ORVANEL_FAULT_RUNS:-40}
left=0
started=$SECONDS

for run in $(seq 1 "$runs"); do
    dir=$WORK/settings$run
    mkdir -p "$dir"
    config_with_save_dir "$dir/config.ini" "$dir/walls"
    cp "$dir/config.ini" "$dir/before"
    "$TOOL" stream "$dir/config.ini" key 1000000 >"$dir/landed" &
    pid=$!
    random_delay 80
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    "$TOOL" lint "$dir/config.ini" || fail "settings run $run: config.ini no longer parses"
    "$TOOL" has "$dir/config.ini" stream "$dir/landed" >/dev/null ||
        fail "settings run $run: a key written before the kill is gone"
    cmp -s <(head -n 5 "$dir/before") <(head -n 5 "$dir/config.ini") ||
        fail "settings run $run: lines no write touched have changed"
    left=$((left + $(temporaries "$dir")))
done
echo "settings: $runs writers killed, $(cat "$WORK"/settings*/landed | wc -l) writes landed before the kills, $left temporary files left by them"

# A temporary file a kill left behind goes with the next write once it is
# old enough that no write can still be working on it.
dir=$WORK/settings1
touch -d '2 minutes ago' "$dir/.config.ini.orvanel-tmp-0123456789ab"
find "$dir" -maxdepth 1 -name '.*.orvanel-tmp-*' -exec touch -d '2 minutes ago' {} +
"$TOOL" write "$dir/config.ini" pos y 1 || fail "a write after the kills did not land"
[ "$(temporaries "$dir")" -eq 0 ] || fail "stale temporary files were not removed"

for run in $(seq 1 "$runs"); do
    dir=$WORK/make$run
    config_with_save_dir "$dir/config.ini" "$dir/walls"
    "$CLI" make --config "$dir/config.ini" >/dev/null 2>&1 &
    pid=$!
    random_delay 150
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    "$TOOL" lint "$dir/config.ini" || fail "make run $run: config.ini no longer parses"
    [ "$("$TOOL" get "$dir/config.ini" basic font)" = "宋体" ] || fail "make run $run: font lost"
    [ "$("$TOOL" get "$dir/config.ini" pos x)" = "1500" ] || fail "make run $run: box lost"
    for bmp in "$dir"/walls/*.bmp; do
        [ -e "$bmp" ] || continue
        is_whole_bmp "$bmp" || fail "make run $run: $bmp is not a whole BMP"
    done
    made=$("$TOOL" get "$dir/config.ini" pos lastsavedpic)
    [ -z "$made" ] || is_whole_bmp "$made" || fail "make run $run: lastsavedpic is no whole BMP"
    [ -f "$dir/walls/keep.txt" ] || fail "make run $run: a file of the user's was deleted"
done
# After all that, a make that is left alone works.
"$CLI" make --config "$WORK/make1/config.ini" >/dev/null || fail "a make after the kills failed"
echo "makes: $runs makes killed; total $((SECONDS - started)) s"
