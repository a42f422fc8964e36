#!/usr/bin/env bash
# Whole-process timing of `orvanel-cli days` over the full supported range
# (54,779 lines); the goal is well under 0.3 s.
#
#   bench/cli_days.sh [path/to/orvanel-cli]     (default: build/bin/orvanel-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/bin/orvanel-cli}")
if [ ! -x "$cli" ]; then
    echo "找不到 orvanel-cli：$cli（请先构建，或把路径作为参数传入）" >&2
    exit 2
fi
command=("$cli" days 1900-01-31 2050-01-22)
if command -v hyperfine >/dev/null 2>&1; then
    hyperfine --warmup 3 --min-runs 20 --output=null "${command[*]}"
else
    /usr/bin/time -v "${command[@]}" >/dev/null
fi
