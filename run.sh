#!/usr/bin/env bash
# Installs what is missing, builds Orvanel and starts it. Without a display
# it does the program's main job headless: orvanel-cli make saves today's
# wallpaper where the window would (the folder chosen there, else "wp"
# beside the program), names it as the window does, and prints where it
# went.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${ORVANEL_BUILD_PACKAGES[@]}"

# The build speaks only when it fails; the first one takes a few minutes.
log=$(mktemp)
echo "正在编译 Orvanel……"
if ! { cmake --preset default && cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)"; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "编译失败，详见上面的输出。" >&2
    exit 1
fi
rm -f "$log"

bin=$PWD/build/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/orvanel"
fi

echo "没有可用的图形界面，以无窗口方式生成今天的墙纸："
exec "$bin/orvanel-cli" make
