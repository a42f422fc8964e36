#!/usr/bin/env bash
# Rebuilds the built-in background picture and the window icon from
# tools/make_artwork.cpp. Needs qt6-base-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 -fPIC tools/make_artwork.cpp -o "$tmp/make_artwork" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/make_artwork" app/resources/background.jpg app/resources/orvanel.png
ls -l app/resources/background.jpg app/resources/orvanel.png
