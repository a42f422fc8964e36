# Shared steps of the fault tests: a work folder of the test's own, failing
# with a message, checks on wallpaper files. Sourced by the scripts, which
# get the built orvanel-cli and settings_tool as their first two arguments.
set -euo pipefail

CLI=${1:?orvanel-cli}
TOOL=${2:?settings_tool}
# Exit code CTest counts as "skipped".
SKIP=77

WORK=$(mktemp -d)
chmod 755 "$WORK"
cleanup_work() {
    chmod -R u+rwX "$WORK" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup_work EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every fault run starts from the same sequence of "random" moments.
RANDOM=${ORVANEL_FAULT_SEED:-20261213}

# random_delay MAX_MS: a pause of 0 to MAX_MS milliseconds.
random_delay() {
    sleep "$(printf '0.%03d' $((RANDOM % $1)))"
}

# is_whole_bmp FILE: a BMP whose header's file size is the file's size.
is_whole_bmp() {
    [ -f "$1" ] && [ ! -L "$1" ] || return 1
    [ "$(head -c 2 "$1")" = "BM" ] || return 1
    local declared
    declared=$(od -An -tu4 -j2 -N4 "$1" | tr -d ' ')
    [ "$declared" = "$(stat -c %s "$1")" ]
}

# config_with_save_dir INI FOLDER: a config.ini as the program leaves it,
# with a comment typed in a GBK editor ("选项") that must keep its bytes.
config_with_save_dir() {
    mkdir -p "$(dirname "$1")" "$2"
    [ -e "$2/keep.txt" ] || echo "not a wallpaper" >"$2/keep.txt"
    printf '; \xd1\xa1\xcf\xee\n[basic]\nsaveDir=%s/\nfont=宋体\n[pos]\nx=1500\n' "$2" >"$1"
}

# temporaries FOLDER: leftover temporary files of killed writes.
temporaries() {
    find "$1" -maxdepth 1 -name '.*.orvanel-tmp-*' | wc -l
}
