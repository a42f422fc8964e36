#!/usr/bin/env bash
# Start-up time of the window under Xvfb against a minimal Qt Widgets window
# with one label (orvanel-minimal-window, built beside the benchmarks), two
# moments for each start:
#   mapped       the window is on the screen (xev, MapNotify on the root);
#   first frame  the program hands its first window pixels to the X server
#                (orvanel-first-frame-probe.so, preloaded into each program).
# A window is mapped before it is painted, and a Qt program loads its fonts
# at the first paint, so only the first frame is what the user waits for;
# the goal is stated on it: at most 1.4 x the yardstick.
#
# Orvanel is started two ways: as on its first start (no config.ini: on this
# 1920 x 1080 screen the window takes the screen's whole available area to
# show as much of the 1680 x 1050 picture as it can), and with a config.ini
# that gives the window its design size of 1016 x 646, the yardstick's size.
#
# The programs take turns on the same display, so that a busy machine weighs
# on all of them alike; prints each one's medians and the medians of each
# Orvanel start's times over the yardstick's, taken pair by pair.
#
#   bench/startup.sh [build folder] [runs] [other/orvanel ...]
#                    (default: build, 15; other builds to compare with)
#
# Both moments come from listeners that wait, not from polling with new X
# clients: a server flooded with short connections now and then refuses the
# program's own.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-15}
programs=("$build/bin/orvanel" "$build/bench/orvanel-minimal-window" "$build/bin/orvanel")
names=("orvanel, first start" "minimal window" "orvanel, design size")
yardstick=1
design_size=2
probe="$build/bench/orvanel-first-frame-probe.so"
[ -f "$probe" ] || { echo "找不到 $probe（请先构建）" >&2; exit 2; }
for extra in "${@:3}"; do
    programs+=("$(realpath "$extra")")
    names+=("$extra, first start")
done
for tool in Xvfb xev; do
    command -v "$tool" >/dev/null || { echo "需要 $tool（软件包 xvfb、x11-utils）" >&2; exit 2; }
done

work=$(mktemp -d)
for ((p = 0; p < ${#programs[@]}; p++)); do
    [ -x "${programs[p]}" ] || { echo "找不到 ${programs[p]}（请先构建）" >&2; exit 2; }
    # Each in a folder of its own, so no config.ini of the user's is read.
    mkdir -p "$work/$p"
    cp "${programs[p]}" "$work/$p/program"
done
printf '[window]\nwidth=1016\nheight=646\nmaximized=0\n' >"$work/$design_size/config.ini"
fd_file="$work/display"
Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$fd_file" 2>/dev/null &
xvfb=$!
listener=
trap 'kill $listener $xvfb 2>/dev/null; rm -rf "$work"' EXIT
until [ -s "$fd_file" ]; do
    kill -0 $xvfb 2>/dev/null || { echo "Xvfb 没有启动" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$fd_file")"
export XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
listener=$!
exec 3<"$work/events"
mkfifo "$work/frames"
exec 4<>"$work/frames"

# sample P: "mapped first-frame", milliseconds from the start of program P;
# fails when either does not happen within ten seconds.
sample() {
    local start mapped= frame= pid line
    start=$(date +%s%N)
    ORVANEL_FIRST_FRAME="$work/frames" LD_PRELOAD="$probe" "$work/$1/program" >"$work/$1/log" 2>&1 &
    pid=$!
    while IFS= read -r -t 10 line <&3; do
        if [[ $line == MapNotify* ]]; then
            mapped=$(date +%s%N)
            break
        fi
    done
    [ -n "$mapped" ] && IFS= read -r -t 10 frame <&4 || frame=
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$mapped" ] && [ -n "$frame" ] || return 1
    echo $(((mapped - start) / 1000000)) $(((frame - start) / 1000000))
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A mapped frames map_ratios frame_ratios
sample 0 >/dev/null && sample $yardstick >/dev/null # warm the caches
for ((i = 0; i < runs; i++)); do
    times=()
    for ((p = 0; p < ${#programs[@]}; p++)); do
        times[p]=$(sample "$p") || {
            echo "${programs[p]} 没有显示窗口：" >&2
            tail -n5 "$work/$p/log" >&2
            exit 1
        }
        read -r map frame <<<"${times[p]}"
        mapped[$p]+="$map "
        frames[$p]+="$frame "
    done
    read -r base_map base_frame <<<"${times[yardstick]}"
    for ((p = 0; p < ${#programs[@]}; p++)); do
        [ "$p" -eq "$yardstick" ] && continue
        read -r map frame <<<"${times[p]}"
        map_ratios[$p]+="$(awk -v a="$map" -v b="$base_map" 'BEGIN { printf "%.3f", a / b }') "
        frame_ratios[$p]+="$(awk -v a="$frame" -v b="$base_frame" 'BEGIN { printf "%.3f", a / b }') "
    done
done
for ((p = 0; p < ${#programs[@]}; p++)); do
    echo "${names[p]} (${programs[p]}):"
    echo "  mapped      $(median ${mapped[$p]}) ms (median; ${mapped[$p]})"
    echo "  first frame $(median ${frames[$p]}) ms (median; ${frames[$p]})"
done
for ((p = 0; p < ${#programs[@]}; p++)); do
    [ "$p" -eq "$yardstick" ] && continue
    echo "${names[p]} / minimal window:"
    echo "  mapped      median $(median ${map_ratios[$p]}) (pairs: ${map_ratios[$p]})"
    echo "  first frame median $(median ${frame_ratios[$p]}) (pairs: ${frame_ratios[$p]})"
done
