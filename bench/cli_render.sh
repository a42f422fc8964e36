#!/usr/bin/env bash
# Whole-process timing of `orvanel-cli render`: a 1680 x 1050 JPEG and a
# 3840 x 2160 JPEG in, a 24-bit BMP out, with peak memory; and, for scale,
# ImageMagick drawing the very same lines and texts (taken from --trace)
# onto the same pictures. Goals: under 150 ms median for 1680 x 1050, under
# 400 ms and 150 MB for 3840 x 2160, and faster than ImageMagick.
#
#   bench/cli_render.sh [path/to/orvanel-cli]   (default: build/bin/orvanel-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/bin/orvanel-cli}")
[ -x "$cli" ] || { echo "找不到 orvanel-cli：$cli" >&2; exit 2; }
for tool in hyperfine convert /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "需要 $tool" >&2; exit 2; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp app/resources/background.jpg "$tmp/pic1680.jpg"
convert "$tmp/pic1680.jpg" -resize '3840x2160!' -quality 90 "$tmp/pic3840.jpg"
font=$(fc-match -f '%{file}' 'Noto Serif CJK SC')

# The trace as an ImageMagick draw script: twips to pixels, texts placed by
# their top-left corner like ours.
to_mvg() {
    awk -F'\t' -v font="$font" '
        BEGIN { print "gravity NorthWest"; print "font \"" font "\"" }
        $1 == "font"   { printf "font-size %s\n", $3 * 96 / 72 }
        $1 == "colour" { c = sprintf("rgb(%d,%d,%d)", $2, $3, $4) }
        $1 == "line"   { printf "push graphic-context stroke %s fill none stroke-width 1 line %.0f,%.0f %.0f,%.0f pop graphic-context\n", c, $2/15, $3/15, $4/15, $5/15 }
        $1 == "text"   { gsub(/\x27/, "\\\x27", $4); printf "push graphic-context fill %s stroke none text %.0f,%.0f \x27%s\x27 pop graphic-context\n", c, $2/15, $3/15, $4 }
    '
}

# ImageMagick's default policy refuses "@file" arguments: the script goes
# inline through a two-line wrapper (its bash start costs about 2 ms).
cat >"$tmp/imagemagick.sh" <<'SCRIPT'
exec convert "$1" -draw "$(cat "$2")" BMP3:"$3"
SCRIPT

for size in 1680 3840; do
    picture="$tmp/pic$size.jpg"
    render=("$cli" render --date 2010-05-14 --picture "$picture" --out "$tmp/out.bmp")
    "${render[@]}" --trace 2>/dev/null | to_mvg >"$tmp/draw.mvg"
    echo "== ${size}-pixel-wide JPEG in, BMP out"
    hyperfine --warmup 2 --min-runs 15 -N --export-json "$tmp/times.json" \
        -n orvanel-cli "${render[*]}" \
        -n imagemagick "bash $tmp/imagemagick.sh $picture $tmp/draw.mvg $tmp/im.bmp"
    # hyperfine shows means; the goals are medians.
    grep -E '"(command|median)"' "$tmp/times.json" | sed -E 's/.*"command": "([^"]*)".*/\1/;
        s/.*"median": ([0-9.]+).*/  median \1 s/' | paste -d' ' - -
    peak=$(/usr/bin/time -f '%M' "${render[@]}" 2>&1 >/dev/null | tail -n1)
    echo "orvanel-cli peak memory: $((peak / 1024)) MB"
done
