#!/usr/bin/env bash
# Start-up time of the window under Xvfb: from starting the program to its
# main window being mapped on screen, over several runs; prints the median.
# The goal is under 250 ms.
#
#   bench/startup.sh [path/to/orvanel] [runs] [other/orvanel ...]
#                    (default: build/bin/orvanel, 15)
#
# With more than one program (an earlier build to compare with, say), the
# runs take turns on the same display, so that a busy machine weighs on all
# of them alike; each gets its own median.
#
# The moment the window is mapped comes from one xev listening on the root
# window, not from polling with new X clients: a server flooded with short
# connections now and then refuses the program's own.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=("$(realpath "${1:-build/bin/orvanel}")")
runs=${2:-15}
for extra in "${@:3}"; do
    programs+=("$(realpath "$extra")")
done
for tool in Xvfb xev; do
    command -v "$tool" >/dev/null || { echo "需要 $tool（软件包 xvfb、x11-utils）" >&2; exit 2; }
done

work=$(mktemp -d)
for ((p = 0; p < ${#programs[@]}; p++)); do
    [ -x "${programs[p]}" ] || { echo "找不到 orvanel：${programs[p]}" >&2; exit 2; }
    # Its own folder, so no config.ini of the user's is read.
    mkdir -p "$work/$p"
    cp "${programs[p]}" "$work/$p/orvanel"
done
fd_file="$work/display"
Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp >"$fd_file" 2>/dev/null &
xvfb=$!
listener=
trap 'kill $listener $xvfb 2>/dev/null; rm -rf "$work"' EXIT
until [ -s "$fd_file" ]; do
    kill -0 $xvfb 2>/dev/null || { echo "Xvfb 没有启动" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$fd_file")"
export XDG_RUNTIME_DIR="$work"

mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
listener=$!
exec 3<"$work/events"

# sample P: milliseconds until program P's window is mapped; fails when that
# does not happen within ten seconds.
sample() {
    local start end pid line
    start=$(date +%s%N)
    "$work/$1/orvanel" >"$work/$1/log" 2>&1 &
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

declare -A samples
for ((i = 0; i < runs; i++)); do
    for ((p = 0; p < ${#programs[@]}; p++)); do
        ms=$(sample "$p") || {
            echo "${programs[p]} 没有显示窗口：" >&2
            tail -n5 "$work/$p/log" >&2
            exit 1
        }
        samples[$p]+="$ms "
    done
done
for ((p = 0; p < ${#programs[@]}; p++)); do
    sorted=($(printf '%s\n' ${samples[$p]} | sort -n))
    [ ${#programs[@]} -eq 1 ] || echo "== ${programs[p]}"
    echo "start to window shown, ms: ${samples[$p]}"
    echo "median: ${sorted[$((runs / 2))]} ms"
done
