#!/usr/bin/env bash
# CPU time of the run the daily refresh makes: `orvanel-cli make --set` on
# the built-in 1680 x 1050 picture, as the systemd service starts it
# (offscreen). User plus system time of the whole process and the programs
# it waits for, per run; each sample times a batch of five runs, since
# /usr/bin/time counts in 10 ms steps. Prints the median of the samples. The
# goal is under 150 ms.
#
# Two desktops stand in for the real one, so no session is needed:
#   gnome     GNOME's keys through the real gsettings (three runs of it), on
#             gsettings' in-memory backend: what a GNOME user's refresh costs
#   stand-in  a gsettings on PATH that does nothing: Orvanel's own share
#
#   bench/make_set.sh [path/to/orvanel-cli] [samples]   (default: build/bin/orvanel-cli, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/bin/orvanel-cli}")
runs=${2:-15}
batch=5
[ -x "$cli" ] || { echo "找不到 orvanel-cli：$cli" >&2; exit 2; }
command -v /usr/bin/time >/dev/null || { echo "需要 /usr/bin/time（软件包 time）" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/walls" "$work/stand-in" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
ln -s /bin/true "$work/stand-in/gsettings"
printf '[basic]\nsaveDir=%s/\n[pos]\n' "$work/walls" >"$work/config.ini"
: >"$work/walls/placeholder"

# cpu_ms PATH: user + system time of one run in milliseconds, from a batch.
# A run that fails (the stand-in desktop refused) stops the benchmark.
cpu_ms() {
    local times
    times=$(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
        PATH="$1" XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=memory QT_QPA_PLATFORM=offscreen \
        XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
        /usr/bin/time -f '%U %S' bash -c '
            for ((n = 0; n < $1; n++)); do
                "$2" make --set --config "$3" >/dev/null || exit 1
            done' _ "$batch" "$cli" "$work/config.ini" 2>&1 | tail -n1) ||
        { echo "orvanel-cli make --set failed: $times" >&2; exit 1; }
    awk -v batch="$batch" '{ printf "%d\n", ($1 + $2) * 1000 / batch + 0.5 }' <<<"$times"
}

for setup in gnome stand-in; do
    case $setup in
    gnome) path=$PATH ;;
    stand-in) path="$work/stand-in:$PATH" ;;
    esac
    cpu_ms "$path" >/dev/null # warm the caches
    samples=()
    for ((i = 0; i < runs; i++)); do
        samples+=("$(cpu_ms "$path")")
    done
    sorted=($(printf '%s\n' "${samples[@]}" | sort -n))
    echo "== $setup: user+sys CPU per run, ms: ${samples[*]}"
    echo "median: ${sorted[$((runs / 2))]} ms"
done
