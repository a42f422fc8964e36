#!/usr/bin/env bash
# Installs what is missing, builds Orvanel and does its main job.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${ORVANEL_BUILD_PACKAGES[@]}"

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

exec build/bin/orvanel-cli month
