#!/usr/bin/env bash
# Start-up time of the window under Xvfb, from starting the program to its
# window being mapped on screen, against a minimal Qt Widgets window with one
# label (orvanel-minimal-window, built beside the benchmarks): the two in
# turn, several times; prints the medians and the median of the ratios taken
# pair by pair. Polling for the window adds the same few milliseconds to both.
#
#   bench/startup.sh [build folder] [runs]   (default: build, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-15}
program=$build/bin/orvanel
yardstick=$build/bench/orvanel-minimal-window
for binary in "$program" "$yardstick"; do
    [ -x "$binary" ] || { echo "找不到 $binary（请先构建）" >&2; exit 2; }
done

work=$(mktemp -d)
# A program folder of its own, so no config.ini of the user's is read.
cp "$program" "$work/orvanel"
fd_file="$work/display"
Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$fd_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
until [ -s "$fd_file" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$fd_file")"
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# time_to_window TITLE_PATTERN COMMAND...: milliseconds until it shows.
time_to_window() {
    local pattern=$1 start end pid deadline
    shift
    start=$(date +%s%N)
    "$@" </dev/null >>"$work/programs.log" 2>&1 &
    pid=$!
    deadline=$((SECONDS + 20))
    until xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do
        if [ $SECONDS -ge $deadline ]; then
            echo "窗口没有出现：$*（输出见下）" >&2
            cat "$work/programs.log" >&2
            exit 1
        fi
    done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # The next start must not find this window still on screen.
    while xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do :; done
    echo $(((end - start) / 1000000))
}

ours=() theirs=() ratios=()
time_to_window '^Orvanel - ' "$work/orvanel" >/dev/null # warm the caches
time_to_window '^Minimal window$' "$yardstick" >/dev/null
for ((i = 0; i < runs; i++)); do
    a=$(time_to_window '^Orvanel - ' "$work/orvanel")
    b=$(time_to_window '^Minimal window$' "$yardstick")
    ours+=("$a") theirs+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "orvanel, ms:        ${ours[*]}"
echo "minimal window, ms: ${theirs[*]}"
echo "medians: orvanel $(median "${ours[@]}") ms, minimal window $(median "${theirs[@]}") ms"
echo "orvanel / minimal window: median $(median "${ratios[@]}") (pairs: ${ratios[*]})"
