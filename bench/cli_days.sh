#!/usr/bin/env bash
# orvanel-cli days over one year against cat of the same 366 lines from a
# file, the two in turn: the calendar commands load no Qt and should cost
# little more than writing their output. Goal: at most 3 x cat.
#
#   bench/cli_days.sh [build folder] [runs]   (default: build, 30)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-30}
cli=$build/bin/orvanel-cli
[ -x "$cli" ] || { echo "找不到 $cli（请先构建）" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cli" days 2024-01-01 2024-12-31 >"$tmp/days.txt"
bench/compare.py --runs "$runs" -- "$cli" days 2024-01-01 2024-12-31 -- cat "$tmp/days.txt"
