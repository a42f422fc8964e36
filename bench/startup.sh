#!/usr/bin/env bash
# Start-up time of the window under Xvfb, from starting the program to its
# window being mapped on screen, against a minimal Qt Widgets window with one
# label (orvanel-minimal-window, built beside the benchmarks). The programs
# take turns on the same display, so that a busy machine weighs on all of
# them alike; prints each one's median and the median of Orvanel's time over
# the yardstick's, taken pair by pair. Goal: at most 1.4 x the yardstick.
#
#   bench/startup.sh [build folder] [runs] [other/orvanel ...]
#                    (default: build, 15; other builds to compare with)
#
# The moment a window is mapped comes from one xev listening on the root
# window, not from polling with new X clients: a server flooded with short
# connections now and then refuses the program's own.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-15}
programs=("$build/bin/orvanel" "$build/bench/orvanel-minimal-window")
for extra in "${@:3}"; do
    programs+=("$(realpath "$extra")")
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

# sample P: milliseconds until program P's window is mapped; fails when that
# does not happen within ten seconds.
sample() {
    local start end pid line
    start=$(date +%s%N)
    "$work/$1/program" >"$work/$1/log" 2>&1 &
    pid=$!
    while IFS= read -r -t 10 line <&3; do
        if [[ $line == MapNotify* ]]; then
            end=$(date +%s%N)
            kill "$pid"
            wait "$pid" 2>/dev/null || true
            echo $(((end - start) / 1000000))
            return 0
        fi
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A samples
ratios=()
sample 0 >/dev/null && sample 1 >/dev/null # warm the caches
for ((i = 0; i < runs; i++)); do
    for ((p = 0; p < ${#programs[@]}; p++)); do
        ms=$(sample "$p") || {
            echo "${programs[p]} 没有显示窗口：" >&2
            tail -n5 "$work/$p/log" >&2
            exit 1
        }
        samples[$p]+="$ms "
        [ "$p" -eq 0 ] && ours=$ms
        [ "$p" -eq 1 ] && ratios+=("$(awk -v a="$ours" -v b="$ms" 'BEGIN { printf "%.3f", a / b }')")
    done
done
for ((p = 0; p < ${#programs[@]}; p++)); do
    echo "${programs[p]}: $(median ${samples[$p]}) ms (median; ${samples[$p]})"
done
echo "orvanel / minimal window: median $(median "${ratios[@]}") (pairs: ${ratios[*]})"
