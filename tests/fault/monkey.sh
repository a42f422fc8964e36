#!/usr/bin/env bash
# A monkey at the real program under Xvfb: a few thousand random clicks,
# drags, wheel turns, keys and menu choices (settings, making the wallpaper,
# making and setting it, the two web sites), from a fixed seed so that a
# failure comes back on the next run. The program must stay up and keep
# taking input (a probe every 200 actions: a right click must open its
# menu), and config.ini must still be a settings file with every wallpaper
# whole.
# The picture dialog is left out: a monkey in a file dialog could wander
# off and rename or delete files anywhere.
#
# usage: monkey.sh ORVANEL_BINARY SETTINGS_TOOL
# ORVANEL_MONKEY_ACTIONS (default 2000) and ORVANEL_MONKEY_SEED change the run.
for program in Xvfb xdotool; do
    command -v "$program" >/dev/null || { echo "FAIL: $program is missing (scripts/deps.sh)"; exit 1; }
done
source "$(dirname "$0")/../e2e/e2e_lib.sh"
TOOL=$2
actions=${ORVANEL_MONKEY_ACTIONS:-2000}
RANDOM_SEED=${ORVANEL_MONKEY_SEED:-4711}
RANDOM=$RANDOM_SEED
start=$SECONDS

start_x
setup_program "$1"
# Web sites open in a browser that does nothing.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexit 0\n' >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH" BROWSER=true
# A wallpaper folder the program knows, so that making never asks for a file.
mkdir -p "$WORK/walls"
echo "not a wallpaper" >"$WORK/walls/keep.txt"
printf '[basic]\nsaveDir=%s/\n' "$WORK/walls" >"$WORK/config.ini"
start_program

keys=(Return Escape Tab space Up Down Left Right Home End Prior Next BackSpace 1 5 a z)
# One random action as xdotool commands (mousedown and mouseup rather than
# click, which waits a tenth of a second each time).
action() {
    local x=$((RANDOM % 1280)) y=$((RANDOM % 900)) roll=$((RANDOM % 100))
    if [ $roll -lt 35 ]; then
        echo "mousemove $x $y mousedown 1 mouseup 1"
    elif [ $roll -lt 55 ]; then
        local x2=$((x + RANDOM % 200 - 100)) y2=$((y + RANDOM % 200 - 100))
        echo "mousemove $x $y mousedown 1 mousemove $((x2 < 0 ? 0 : x2)) $((y2 < 0 ? 0 : y2)) mouseup 1"
    elif [ $roll -lt 75 ]; then
        echo "key ${keys[RANDOM % ${#keys[@]}]}"
    elif [ $roll -lt 80 ]; then
        # The options menu, then one of its items after the picture choice:
        # 设置, 生成墙纸, 生成并设置为墙纸, and the two web sites.
        local downs="" i
        for ((i = 0; i < 2 + RANDOM % 5; i++)); do downs+=" Down"; done
        echo "mousemove $((RANDOM % 1000)) $((RANDOM % 640)) mousedown 3 mouseup 3 sleep 0.08 key$downs Return sleep 0.08"
    elif [ $roll -lt 93 ]; then
        local wheel=$((4 + RANDOM % 2))
        echo "mousemove $x $y mousedown $wheel mouseup $wheel"
    else
        echo "mousemove $x $y mousedown 1 mouseup 1 mousedown 1 mouseup 1"
    fi
}

# Message boxes ("Orvanel") wait for an answer; the keyboard follows the
# pointer, so the pointer goes onto each first.
answer_boxes() {
    local box
    for box in $(xdotool search --onlyvisible --name '^Orvanel$' 2>/dev/null); do
        xdotool mousemove --window "$box" 30 30 key Return 2>/dev/null || true
    done
}

# The program's visible windows: the main window, and menus and dialogs.
program_windows() {
    xdotool search --onlyvisible --class orvanel 2>/dev/null | wc -l
}

# probe: whether the window takes input. What the monkey left open (message
# boxes, the settings dialog, a menu) is answered and closed; then a right
# click on the picture must bring up the options menu, a window of the
# program's own, which Escape closes again. Several places are tried, since
# the calendar box or a tip may lie under one.
probe() {
    local attempt spot window before
    for attempt in 1 2 3; do
        answer_boxes
        for window in $(xdotool search --onlyvisible --class orvanel 2>/dev/null); do
            [ "$window" = "$MAIN_WINDOW" ] ||
                xdotool mousemove --window "$window" 5 5 key Escape 2>/dev/null || true
        done
        sleep 0.2
        for spot in "900 520" "1200 860" "40 860" "1240 40"; do
            before=$(program_windows)
            # shellcheck disable=SC2086
            xdotool mousemove $spot click 3
            if wait_until 2 test "$(program_windows)" -gt "$before"; then
                xdotool key Escape
                wait_until 2 test "$(program_windows)" -le "$before" || true
                return 0
            fi
        done
    done
    return 1
}

# wait_until SECONDS COMMAND...: whether COMMAND succeeds within SECONDS.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

probe || fail "the window took no input before the monkey began"
probes=1
done_actions=0
while [ $done_actions -lt "$actions" ]; do
    batch=""
    for _ in $(seq 1 25); do
        batch+=" $(action) sleep 0.005"
    done
    # shellcheck disable=SC2086
    xdotool $batch 2>"$WORK/xdotool.err" ||
        fail "xdotool could not send actions $done_actions to $((done_actions + 25)): $(cat "$WORK/xdotool.err")"
    done_actions=$((done_actions + 25))
    kill -0 "$PROGRAM_PID" 2>/dev/null || {
        tail -n 30 "$WORK/orvanel.log" >&2
        fail "the program died after about $done_actions actions (seed $RANDOM_SEED)"
    }
    answer_boxes
    # Every 200 actions, and after the last: the actions still reach the
    # window.
    if [ $((done_actions % 200)) -eq 0 ] || [ $done_actions -ge "$actions" ]; then
        probe || fail "the window took no input after $done_actions actions (seed $RANDOM_SEED)"
        probes=$((probes + 1))
    fi
done

kill -0 "$PROGRAM_PID" || fail "the program is gone"
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=

ini=$WORK/config.ini
[ -f "$ini" ] || ini=$WORK/xdg/orvanel/config.ini
"$TOOL" lint "$ini" || fail "config.ini no longer parses"
[ "$(find "$(dirname "$ini")" "$WORK/walls" -maxdepth 1 -name '.*.orvanel-tmp-*' | wc -l)" -eq 0 ] ||
    fail "temporary files left behind"
bmps=0
for bmp in "$WORK"/walls/*.bmp; do
    [ -e "$bmp" ] || continue
    bmps=$((bmps + 1))
    [ "$(head -c 2 "$bmp")" = BM ] || fail "$bmp is no BMP"
done
[ $bmps -le 2 ] || fail "$bmps wallpapers piled up: $(ls "$WORK/walls")"
[ -f "$WORK/walls/keep.txt" ] || fail "a file of the user's was deleted"
echo "monkey: $done_actions actions in $((SECONDS - start)) s, each 200 of them reached the window ($probes probes), program up, config.ini parses, $bmps wallpaper(s) kept"
