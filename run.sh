#!/usr/bin/env bash
# Installs what is missing, builds Orvanel and starts it. Without a display
# it does the program's main job headless: it makes today's wallpaper next
# to the program and prints where it went.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${ORVANEL_BUILD_PACKAGES[@]}"

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

bin=$PWD/build/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/orvanel"
fi

mkdir -p "$bin/wp"
echo "没有可用的图形界面，以无窗口方式生成今天的墙纸："
exec "$bin/orvanel-cli" make --out "$bin/wp/$(date +%Y%-m%-d%-H%-M%-S).bmp"
