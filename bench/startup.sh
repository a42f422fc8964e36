#!/usr/bin/env bash
# Start-up time of the window under Xvfb: from starting the program to its
# main window being mapped on screen, over several runs; prints the median.
# The goal is under 250 ms. Polling adds a few milliseconds per sample.
#
#   bench/startup.sh [path/to/orvanel] [runs]   (default: build/bin/orvanel, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/orvanel}")
runs=${2:-15}
[ -x "$program" ] || { echo "找不到 orvanel：$program" >&2; exit 2; }

work=$(mktemp -d)
cp "$program" "$work/orvanel" # its own folder, so no config.ini of the user's is read
fd_file="$work/display"
Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp >"$fd_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
until [ -s "$fd_file" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$fd_file")"
export XDG_RUNTIME_DIR="$work"

samples=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$work/orvanel" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Orvanel - ' >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    samples+=($(((end - start) / 1000000)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
sorted=($(printf '%s\n' "${samples[@]}" | sort -n))
echo "start to window shown, ms: ${samples[*]}"
echo "median: ${sorted[$((runs / 2))]} ms"
