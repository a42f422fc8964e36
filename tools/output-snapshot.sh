#!/usr/bin/env bash
# Writes a fixed set of orvanel-cli outputs (wallpapers, previews, drawing
# traces, day/month/days texts, help) into a folder, so that two builds can
# be compared byte for byte after a change that must not alter what Orvanel
# draws or prints:
#
#   tools/output-snapshot.sh build/bin/orvanel-cli /tmp/before
#   ... change, rebuild ...
#   tools/output-snapshot.sh build/bin/orvanel-cli /tmp/after
#   diff -r /tmp/before /tmp/after && echo identical
set -euo pipefail
cli=$(realpath "${1:?orvanel-cli}")
out=${2:?output folder}
rm -rf "$out"
mkdir -p "$out/configs"

# Four settings files: none at all, a styled one with both extras, the
# observatory's table, and one whose numbers do not read.
: > "$out/configs/empty.ini"
cat > "$out/configs/styled.ini" <<'INI'
[basic]
font=Noto Sans CJK SC
fontsize=12
bold=1
sundaycolor=200,0,80
othercolor=10,90,30
linecolor=40,40,40
festivals=1
restmarks=1
[pos]
x=900
y=600
width=6500
height=4200
INI
cat > "$out/configs/observatory.ini" <<'INI'
[basic]
calendar=observatory
festivals=1
INI
cat > "$out/configs/unreadable.ini" <<'INI'
[basic]
fontsize=abc
sundaycolor=red
[pos]
width=-5
INI

months=(1900-01 2010-05 2024-02 2025-06 2026-12 2027-01 2033-09 2050-01)
for config in empty styled observatory unreadable; do
    ini=$out/configs/$config.ini
    for month in "${months[@]}"; do
        stem=$out/$config-$month
        date=$month-13
        "$cli" render --config "$ini" --date "$date" --out "$stem-wallpaper.bmp" --trace \
            > "$stem-wallpaper.trace" 2>&1 || echo "exit $?" >> "$stem-wallpaper.trace"
        "$cli" render --config "$ini" --date "$date" --preview --out "$stem-preview.bmp" --trace \
            > "$stem-preview.trace" 2>&1 || echo "exit $?" >> "$stem-preview.trace"
        "$cli" month "$month" --config "$ini" > "$stem-month.txt" 2>&1 || echo "exit $?" >> "$stem-month.txt"
        "$cli" day "$date" --config "$ini" > "$stem-day.txt" 2>&1 || echo "exit $?" >> "$stem-day.txt"
        "$cli" days --config "$ini" --extra "$month-01" "$month-28" > "$stem-days.txt" 2>&1 ||
            echo "exit $?" >> "$stem-days.txt"
    done
done
"$cli" help > "$out/help.txt" 2>&1 || echo "exit $?" >> "$out/help.txt"
find "$out" -type f ! -path '*/configs/*' | wc -l | sed 's/$/ outputs/'
