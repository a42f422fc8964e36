#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it, when a layer
# that must stay free of Qt includes a Qt header, or when a source file sits
# in no layer at all. The layers, from the bottom: base; engine and settings;
# render; platform (Qt); the wallpaper steps; the window (app, with its
# settings dialog and file dialog) and the command line (cli). Tests,
# benchmarks and tools may include anything.
#
# Includes are read in both forms, "folder/file.h" and <folder/file.h>. The
# files are found with find, not git, so that a source tarball is checked
# too; finding none is a failure, not a pass. Which files must be free of Qt
# the build says: QT_FREE_LIST names the sources of every target that links
# no Qt; those and every header of ours they include, directly or not, are
# checked.
#
#   check_includes.sh SOURCE_ROOT QT_FREE_LIST
set -euo pipefail
qt_free_list=$(realpath "${2:?list of the Qt-free sources}")
cd "${1:?source root}"

# folder: the folders its files may include from (besides system and Qt
# headers). A file follows the rule of the longest folder that holds it.
declare -A allowed=(
    [base]="base"
    [engine]="base engine"
    [settings]="base settings"
    [render]="base engine render"
    [platform]="base render platform"
    [wallpaper]="base engine render platform settings wallpaper"
    [app/file_dialog]="app/file_dialog"
    [app/settings_dialog]="base engine settings render platform app/settings_dialog"
    [app]="base engine render platform wallpaper settings app"
    [cli]="base engine render platform wallpaper settings cli"
)
# The project's own includes of a file, in either form: those whose path
# starts with one of the layers' folders.
own_includes() {
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]\([^">]*\)[">].*/\1/p' "$1" |
        grep -E '^(base|engine|settings|render|platform|wallpaper|app|cli)/' || true
}

# The folder rule that applies to a file: the longest folder that holds it.
folder_of() {
    local file=$1 best="" f
    for f in "${!allowed[@]}"; do
        if [[ $file == "$f"/* && ${#f} -gt ${#best} ]]; then
            best=$f
        fi
    done
    echo "$best"
}

mapfile -t sources < <(find . \( -path ./.git -o -path './build*' -o -path ./tests -o -path ./bench \
                                 -o -path ./tools \) -prune -o \
                              -type f \( -name '*.h' -o -name '*.cpp' \) -print |
                       sed 's#^\./##' | sort)
if [ "${#sources[@]}" -eq 0 ]; then
    echo "layering: no source files found under $PWD" >&2
    exit 1
fi

failures=0
checked=0
for file in "${sources[@]}"; do
    folder=$(folder_of "$file")
    if [ -z "$folder" ]; then
        echo "$file lies in no layer's folder" >&2
        failures=$((failures + 1))
        continue
    fi
    checked=$((checked + 1))
    while IFS= read -r included; do
        ok=false
        for prefix in ${allowed[$folder]}; do
            if [[ $included == "$prefix"/* ]]; then
                ok=true
                break
            fi
        done
        if ! $ok; then
            echo "$file includes \"$included\", which $folder/ may not use" >&2
            failures=$((failures + 1))
        fi
    done < <(own_includes "$file")
done

# The Qt-free files: the listed sources, the headers beside them, and every
# header of ours they reach through their includes.
mapfile -t pending < <(grep -v '^$' "$qt_free_list")
if [ "${#pending[@]}" -eq 0 ]; then
    echo "layering: $qt_free_list names no Qt-free source" >&2
    exit 1
fi
declare -A qt_free=()
while [ "${#pending[@]}" -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    [ -n "${qt_free[$file]:-}" ] && continue
    if [ ! -f "$file" ]; then
        echo "layering: the Qt-free source $file is missing" >&2
        failures=$((failures + 1))
        continue
    fi
    qt_free[$file]=1
    [[ $file == *.cpp && -f ${file%.cpp}.h ]] && pending+=("${file%.cpp}.h")
    while IFS= read -r included; do
        [ -f "$included" ] && pending+=("$included")
    done < <(own_includes "$file")
done

for file in "${!qt_free[@]}"; do
    if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q|qt)' "$file" >&2; then
        echo "$file must not include Qt: the build links it without Qt" >&2
        failures=$((failures + 1))
    fi
done
qt_checked=${#qt_free[@]}

if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) against the layering" >&2
    exit 1
fi
echo "layering: $checked files, every include points down; $qt_checked files free of Qt"
