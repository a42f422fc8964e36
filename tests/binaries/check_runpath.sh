#!/usr/bin/env bash
# Fails when a program or library Orvanel builds could load libraries from
# the folder it is started in: an empty or relative RPATH/RUNPATH entry
# (glibc reads an empty one as the current folder) lets a libgcc_s.so.1 that
# someone left in $HOME or a download folder run inside Orvanel.
#
#   check_runpath.sh FOLDER [PROGRAM]
# checks every ELF file under FOLDER; with PROGRAM (one of them), also starts
# it with `day 2024-01-01` from a folder of planted, broken libraries.
set -euo pipefail
root=${1:?folder}
program=${2:+$(realpath "$2")}

command -v readelf >/dev/null || { echo "readelf is missing (package binutils)" >&2; exit 1; }

checked=0
failures=0
while IFS= read -r -d '' file; do
    # Only ELF files: a magic number check that needs no `file` command.
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    if ! dynamic=$(readelf -d "$file" 2>&1); then
        echo "$file: readelf failed: $dynamic" >&2
        failures=$((failures + 1))
        continue
    fi
    checked=$((checked + 1))
    paths=$(printf '%s\n' "$dynamic" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || continue
    # Every entry of every RPATH/RUNPATH: absolute or relative to $ORIGIN.
    while IFS= read -r line; do
        if [[ -z $line || $line == *"::"* || $line == :* || $line == *: ]]; then
            echo "$file: empty RPATH/RUNPATH entry in [$line]" >&2
            failures=$((failures + 1))
            continue
        fi
        IFS=: read -r -a entries <<< "$line"
        for entry in "${entries[@]}"; do
            if [[ $entry != /* && $entry != '$ORIGIN' && $entry != '$ORIGIN/'* ]]; then
                echo "$file: relative RPATH/RUNPATH entry \"$entry\" in [$line]" >&2
                failures=$((failures + 1))
            fi
        done
    done <<< "$paths"
done < <(find "$root" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)

if [ "$checked" -eq 0 ]; then
    echo "no ELF files found under $root" >&2
    exit 1
fi

if [ -n "$program" ]; then
    planted=$(mktemp -d)
    trap 'rm -rf "$planted"' EXIT
    for lib in libgcc_s.so.1 libstdc++.so.6 libc.so.6 libm.so.6; do
        echo "planted, not a library" > "$planted/$lib"
    done
    if ! output=$(cd "$planted" && "$program" day 2024-01-01 2>&1); then
        echo "$program started from a folder of planted libraries failed:" >&2
        printf '%s\n' "$output" >&2
        failures=$((failures + 1))
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in $checked ELF file(s)" >&2
    exit 1
fi
echo "runpath: $checked ELF files under $root load no library from the current folder"
