#!/usr/bin/env bash
# kill -9 at random moments during a stream of settings writes and during
# makes: config.ini always parses, holds every key written before the kill
# and keeps the bytes of the lines no write touched; a wallpaper is whole or
# not there; killed writes leave no temporary file that a later write does
# not remove. Every other kill waits until a write is under way (its
# temporary file is there), and the test counts the kills that cut a write
# short (a temporary file left behind): none would mean the kills never hit
# what they are meant to test. Imports into rest-days.txt killed the same
# way leave the file before or the file after. ORVANEL_FAULT_RUNS (default
# 40) sets the number of kills of each kind.
source "$(dirname "$0")/fault_lib.sh"
runs=${ORVANEL_FAULT_RUNS:-40}
started=$SECONDS

# kill_during_write PID PATTERN: kills PID -9 once a file matching PATTERN
# (a write's temporary file) is there, a moment later; or when PID is gone.
kill_during_write() {
    local pid=$1 pattern=$2
    while kill -0 "$pid" 2>/dev/null && ! compgen -G "$pattern" >/dev/null; do
        :
    done
    random_delay 5
    kill -9 "$pid" 2>/dev/null || true
}

cut_short=0
for run in $(seq 1 "$runs"); do
    dir=$WORK/settings$run
    mkdir -p "$dir"
    config_with_save_dir "$dir/config.ini" "$dir/walls"
    cp "$dir/config.ini" "$dir/before"
    "$TOOL" stream "$dir/config.ini" key 1000000 >"$dir/landed" &
    pid=$!
    if [ $((run % 2)) -eq 1 ]; then
        kill_during_write "$pid" "$dir/.config.ini.orvanel-tmp-*"
    else
        random_delay 80
        kill -9 "$pid"
    fi
    wait "$pid" 2>/dev/null || true
    "$TOOL" lint "$dir/config.ini" || fail "settings run $run: config.ini no longer parses"
    "$TOOL" has "$dir/config.ini" stream "$dir/landed" >/dev/null ||
        fail "settings run $run: a key written before the kill is gone"
    cmp -s <(head -n 5 "$dir/before") <(head -n 5 "$dir/config.ini") ||
        fail "settings run $run: lines no write touched have changed"
    [ "$(temporaries "$dir")" -eq 0 ] || cut_short=$((cut_short + 1))
done
[ $cut_short -gt 0 ] || fail "none of $runs kills cut a settings write short"
echo "settings: $runs writers killed, $(cat "$WORK"/settings*/landed | wc -l) writes landed before the kills, $cut_short kills cut a write short"

# A temporary file a kill left behind goes with the next write once it is
# old enough that no write can still be working on it.
dir=$WORK/settings1
touch -d '2 minutes ago' "$dir/.config.ini.orvanel-tmp-0123456789ab"
find "$dir" -maxdepth 1 -name '.*.orvanel-tmp-*' -exec touch -d '2 minutes ago' {} +
"$TOOL" write "$dir/config.ini" pos y 1 || fail "a write after the kills did not land"
[ "$(temporaries "$dir")" -eq 0 ] || fail "stale temporary files were not removed"

cut_short=0
for run in $(seq 1 "$runs"); do
    dir=$WORK/make$run
    config_with_save_dir "$dir/config.ini" "$dir/walls"
    # Every third make writes a file for each of two monitors: killed, it
    # leaves only staging files, which the next make sweeps away.
    if [ $((run % 3)) -eq 0 ]; then
        "$TOOL" write "$dir/config.ini" basic perscreen 1 screens layout \
            "A 0,0 840x525 840x525 1 primary; B 840,0 840x525 840x525 1 -" ||
            fail "make run $run: the monitors could not be written"
    fi
    "$CLI" make --config "$dir/config.ini" >/dev/null 2>&1 &
    pid=$!
    if [ $((run % 2)) -eq 1 ]; then
        # While the wallpaper is being written.
        kill_during_write "$pid" "$dir/walls/.*.orvanel-tmp-*"
    else
        # Anywhere in the make, from its start to its last write.
        random_delay 600
        kill -9 "$pid" 2>/dev/null || true
    fi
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
    [ $(($(temporaries "$dir") + $(temporaries "$dir/walls"))) -eq 0 ] || cut_short=$((cut_short + 1))
done
[ $cut_short -gt 0 ] || fail "none of $runs kills cut a make's write short"
# After all that, a make that is left alone works (what the kills left
# never stands in its way), and removes what the kills left once it is old.
for run in $(seq 1 "$runs"); do
    dir=$WORK/make$run
    [ $run -eq 1 ] || [ $(($(temporaries "$dir") + $(temporaries "$dir/walls"))) -gt 0 ] || continue
    find "$dir" "$dir/walls" -maxdepth 1 -name '.*.orvanel-tmp-*' -exec touch -d '2 minutes ago' {} +
    "$CLI" make --config "$dir/config.ini" >/dev/null || fail "a make after the kills failed"
    [ $(($(temporaries "$dir") + $(temporaries "$dir/walls"))) -eq 0 ] ||
        fail "make run $run: stale temporary files were not removed"
done
echo "makes: $runs makes killed, $cut_short of them while writing"

# Imports into rest-days.txt killed at random moments: the file is the one
# before or the one after, never part of one, and the user's own lines stay.
dir=$WORK/imports
mkdir -p "$dir"
for year in $(seq 2030 2099); do
    printf '%s-01-02\t休\t公司年假\n%s-02-03\t班\t调休\n' "$year" "$year"
done >"$dir/list.txt"
printf '# 我的安排\n2028-01-03\t休\t公司年假\n' >"$dir/before"
cp "$dir/before" "$dir/rest-days.txt"
"$CLI" rest-days import "$dir/list.txt" --config "$dir/config.ini" >/dev/null ||
    fail "an import left alone failed"
mv "$dir/rest-days.txt" "$dir/after"
for run in $(seq 1 "$runs"); do
    cp "$dir/before" "$dir/rest-days.txt"
    "$CLI" rest-days import "$dir/list.txt" --config "$dir/config.ini" >/dev/null 2>&1 &
    pid=$!
    random_delay 300
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    cmp -s "$dir/rest-days.txt" "$dir/before" || cmp -s "$dir/rest-days.txt" "$dir/after" ||
        fail "import run $run: rest-days.txt is neither the file before nor the one after"
done
echo "imports: $runs imports killed, rest-days.txt whole each time; total $((SECONDS - started)) s"
