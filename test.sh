#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite on
# the release build, then again under the address and undefined-behaviour
# sanitizers (all but the end-to-end and install tests), then a few seconds
# of libFuzzer on each fuzz target when clang is there. Exits non-zero on any
# failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${ORVANEL_BUILD_PACKAGES[@]}" "${ORVANEL_TEST_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# The fuzz targets with clang's libFuzzer, ORVANEL_FUZZ_SECONDS (default 5)
# each; README.md says how to run them longer.
if command -v clang++ >/dev/null 2>&1; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    ctest --preset fuzz
else
    echo "未找到 clang++，跳过模糊测试。"
fi
