#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it, when a layer
# that must stay free of Qt includes a Qt header, or when a source file sits
# in no layer at all. The layers, from the bottom: base; engine and settings;
# render; platform (Qt); the wallpaper steps; the window (app, with its
# settings dialog and file dialog) and the command line (cli). Tests,
# benchmarks and tools may include anything.
#
# The files are found with find, not git, so that a source tarball is checked
# too; finding none is a failure, not a pass.
#
#   check_includes.sh SOURCE_ROOT
set -euo pipefail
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
# Files that must not include Qt: the Qt-free layers, and the Qt-free parts
# of wallpaper/ and cli/ (which build without Qt).
qt_free=(base engine settings render
         wallpaper/BoxPlacement wallpaper/CalendarSettings wallpaper/DesktopView wallpaper/VisiblePart
         cli/main cli/CliRun cli/CliTexts cli/DateArgs cli/DayCommand cli/DaysCommand
         cli/MonthCommand cli/Output cli/TextWidth cli/DrawModule cli/CliError cli/DayCommands
         cli/CalendarOptions cli/DiffTablesCommand)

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
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done

qt_checked=0
for file in "${sources[@]}"; do
    for stem in "${qt_free[@]}"; do
        if [[ $file == "$stem"/* || $file == "$stem.h" || $file == "$stem.cpp" ]]; then
            qt_checked=$((qt_checked + 1))
            if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" >&2; then
                echo "$file must not include Qt" >&2
                failures=$((failures + 1))
            fi
            break
        fi
    done
done
if [ "$qt_checked" -eq 0 ]; then
    echo "layering: none of the Qt-free files was found" >&2
    exit 1
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) against the layering" >&2
    exit 1
fi
echo "layering: $checked files, every include points down; $qt_checked files free of Qt"
