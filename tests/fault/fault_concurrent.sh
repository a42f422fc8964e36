#!/usr/bin/env bash
# Processes writing config.ini at the same time: two writers of keys of
# their own, the settings dialog's save while makes run, two makes at once.
# No key is ever lost; makes take turns.
source "$(dirname "$0")/fault_lib.sh"
rounds=${ORVANEL_FAULT_RUNS:-40}

dir=$WORK/two-writers
config_with_save_dir "$dir/config.ini" "$dir/walls"
"$TOOL" stream "$dir/config.ini" a 300 >"$dir/a" &
first=$!
"$TOOL" stream "$dir/config.ini" b 300 >"$dir/b" &
second=$!
wait "$first" || fail "the first writer gave up"
wait "$second" || fail "the second writer gave up"
cat "$dir/a" "$dir/b" >"$dir/all"
"$TOOL" has "$dir/config.ini" stream "$dir/all" || fail "keys of one writer were lost"

lost=0
for run in $(seq 1 "$rounds"); do
    dir=$WORK/dialog$run
    config_with_save_dir "$dir/config.ini" "$dir/walls"
    "$TOOL" dialog "$dir/config.ini" 10 &
    dialog=$!
    random_delay 40
    "$CLI" make --config "$dir/config.ini" >/dev/null || fail "run $run: make failed"
    wait "$dialog" || fail "run $run: the dialog's save did not land"
    # The dialog's last save (round 9) and the make's keys, all there.
    for key in "basic sundaycolor 9,0,0" "basic othercolor 9,0,0" "basic linecolor 9,0,0" \
        "basic font 宋体" "basic fontsize 17" "basic bold 0" "pos x 1500" "pos width 7000" \
        "pos height 3210"; do
        set -- $key
        [ "$("$TOOL" get "$dir/config.ini" "$1" "$2")" = "$3" ] || lost=$((lost + 1))
    done
    made=$("$TOOL" get "$dir/config.ini" pos lastsavedpic)
    is_whole_bmp "$made" || lost=$((lost + 1))
done
[ $lost -eq 0 ] || fail "$lost keys lost in $rounds runs of the dialog's save beside a make"

# Two makes at the same moment, again and again in one folder: they take
# turns, and of the wallpapers only the newest (and none on the desktop,
# since none was set) remains. The names are of the kind Orvanel gives its
# own wallpapers, which are the only ones it deletes.
dir=$WORK/two-makes
config_with_save_dir "$dir/config.ini" "$dir/walls"
for run in $(seq 1 10); do
    "$CLI" make --config "$dir/config.ini" --out "$dir/walls/20241111${run}0.bmp" >/dev/null &
    first=$!
    "$CLI" make --config "$dir/config.ini" --out "$dir/walls/20241111${run}1.bmp" >/dev/null &
    second=$!
    wait "$first" || fail "run $run: a make failed"
    wait "$second" || fail "run $run: a make failed"
    "$TOOL" lint "$dir/config.ini" || fail "run $run: config.ini no longer parses"
    made=$("$TOOL" get "$dir/config.ini" pos lastsavedpic)
    is_whole_bmp "$made" || fail "run $run: the newest wallpaper is not whole"
    count=$(ls "$dir"/walls/*.bmp | wc -l)
    [ "$count" -eq 1 ] || fail "run $run: $count wallpapers where one should be: $(ls "$dir/walls")"
done
[ -f "$dir/walls/keep.txt" ] || fail "a file of the user's was deleted"

# Two imports into one rest-days.txt at the same moment (the dialog's and
# the command line's share a lock): both years land, every round.
dir=$WORK/two-imports
mkdir -p "$dir"
printf '2028-01-03\t休\t公司年假\n' >"$dir/a.txt"
printf '2029-01-04\t休\t公司年假\n' >"$dir/b.txt"
lost=0
for run in $(seq 1 "$rounds"); do
    rm -f "$dir/rest-days.txt"
    "$CLI" rest-days import "$dir/a.txt" --config "$dir/config.ini" >/dev/null 2>&1 &
    first=$!
    "$CLI" rest-days import "$dir/b.txt" --config "$dir/config.ini" >/dev/null 2>&1 &
    second=$!
    wait "$first" || fail "run $run: an import failed"
    wait "$second" || fail "run $run: an import failed"
    for day in 2028-01-03 2029-01-04; do
        grep -q "^$day" "$dir/rest-days.txt" || lost=$((lost + 1))
    done
done
[ $lost -eq 0 ] || fail "$lost imports lost in $rounds rounds of two at once"
echo "concurrent: 600 keys of two writers, $rounds dialog saves beside makes, 10 pairs of makes, $rounds pairs of imports: nothing lost"
