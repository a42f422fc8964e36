#!/usr/bin/env bash
# Fails when FILE loads a library whose name contains PATTERN, and also when
# ldd cannot read FILE or lists nothing: a check that read nothing has
# checked nothing.
#
#   check_libraries.sh FILE PATTERN
set -euo pipefail
file=${1:?file}
pattern=${2:?pattern}
if ! libraries=$(ldd "$file" 2>&1); then
    echo "ldd cannot read $file: $libraries" >&2
    exit 1
fi
if ! grep -q 'libc\.so' <<<"$libraries"; then
    echo "ldd lists no C library for $file, so it did not read it:" >&2
    printf '%s\n' "$libraries" >&2
    exit 1
fi
if found=$(grep -F "$pattern" <<<"$libraries"); then
    echo "$file loads $pattern:" >&2
    printf '%s\n' "$found" >&2
    exit 1
fi
echo "$file loads no $pattern ($(wc -l <<<"$libraries") libraries)"
