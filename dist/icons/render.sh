#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from the SVG. Run by hand
# after changing the SVG (needs rsvg-convert from librsvg2-bin); the PNGs are
# committed, so neither the build nor the tests need the renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 128 256; do
    rsvg-convert --width "$size" --height "$size" \
        --output "org.example.Orvanel-$size.png" org.example.Orvanel.svg
done
