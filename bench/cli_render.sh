#!/usr/bin/env bash
# orvanel-cli render against the least a Qt program does for the same job
# (orvanel-minimal-render: decode the JPEG, draw one line of text, save the
# BMP), the two in turn, for a 1680 x 1050 and a 3840 x 2160 picture: CPU time,
# wall time, peak memory, and the ratio of the CPU times pair by pair.
# Goals: at most 1.15 x the yardstick's CPU time for both sizes; for
# 3840 x 2160 a peak of at most 4.5 bytes per pixel + 30 MB (65.6 MB).
# Last, the 1680 x 1050 render with the backdrop (60 %) and the halo on
# against the same render without them: at most 1.15 x its CPU time.
#
#   bench/cli_render.sh [build folder] [runs]   (default: build, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-15}
for binary in "$build/bin/orvanel-cli" "$build/bench/orvanel-minimal-render"; do
    [ -x "$binary" ] || { echo "找不到 $binary（请先构建）" >&2; exit 2; }
done
command -v convert >/dev/null || { echo "需要 ImageMagick 的 convert" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp wallpaper/resources/background.jpg "$tmp/pic1680.jpg"
convert "$tmp/pic1680.jpg" -resize '3840x2160!' -quality 90 "$tmp/pic3840.jpg"
export QT_QPA_PLATFORM=offscreen

for size in 1680 3840; do
    echo "== ${size}-pixel-wide JPEG in, 24-bit BMP out"
    bench/compare.py --runs "$runs" -- \
        "$build/bin/orvanel-cli" render --date 2010-05-14 --picture "$tmp/pic$size.jpg" \
        --out "$tmp/ours.bmp" -- \
        "$build/bench/orvanel-minimal-render" "$tmp/pic$size.jpg" "$tmp/yardstick.bmp"
done

echo "== 1680-pixel-wide JPEG, backdrop 60 % and halo on, against the default look"
printf '[basic]\nbackdrop=60\nhalo=1\n' >"$tmp/extras.ini"
printf '[basic]\n' >"$tmp/plain.ini"
bench/compare.py --runs "$runs" -- \
    "$build/bin/orvanel-cli" render --date 2010-05-14 --picture "$tmp/pic1680.jpg" \
    --config "$tmp/extras.ini" --out "$tmp/extras.bmp" -- \
    "$build/bin/orvanel-cli" render --date 2010-05-14 --picture "$tmp/pic1680.jpg" \
    --config "$tmp/plain.ini" --out "$tmp/plain.bmp"
