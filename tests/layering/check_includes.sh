#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it, or when a layer
# that must stay free of Qt includes a Qt header. The layers, from the
# bottom: base; engine and the settings store; render; platform (Qt); the
# wallpaper steps; the settings dialog; the window (app) and the command
# line (cli). Tests and benchmarks may include anything.
#
#   check_includes.sh SOURCE_ROOT
set -euo pipefail
cd "${1:?source root}"

# folder: the folders its files may include from (besides system and Qt headers).
declare -A allowed=(
    [base]="base"
    [engine]="base engine"
    [app/settings_store]="base app/settings_store"
    [render]="base engine render"
    [platform]="base render platform"
    [wallpaper]="base engine render platform app/settings_store wallpaper"
    [settings_dialog]="base app/settings_store platform settings_dialog"
    [app/file_dialog]="app/file_dialog"
    [app]="base engine render platform wallpaper app/settings_store app/file_dialog settings_dialog app"
    [cli]="base engine render platform wallpaper app/settings_store cli"
)
# Files that must not include Qt: the Qt-free layers, and the Qt-free parts
# of wallpaper/ and cli/ (which build without Qt).
qt_free=(base engine app/settings_store render
         wallpaper/BoxPlacement wallpaper/CalendarSettings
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

failures=0
while IFS= read -r file; do
    folder=$(folder_of "$file")
    [ -n "$folder" ] || continue
    while IFS= read -r included; do
        ok=false
        for prefix in ${allowed[$folder]}; do
            if [[ $included == "$prefix"/* ]]; then
                # app/ may name its own subfolders only through their own rules.
                if [[ $prefix == app && $included == app/settings_store/* ]] ||
                   [[ $prefix == app && $included == app/file_dialog/* ]]; then
                    continue
                fi
                ok=true
                break
            fi
        done
        if ! $ok; then
            echo "$file includes \"$included\", which $folder/ may not use" >&2
            failures=$((failures + 1))
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v -e '^tests/' -e '^bench/' -e '^tools/')

for stem in "${qt_free[@]}"; do
    for file in $(git ls-files --cached --others --exclude-standard -- "$stem" "$stem.h" "$stem.cpp" "$stem/*.h" "$stem/*.cpp"); do
        if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" >&2; then
            echo "$file must not include Qt" >&2
            failures=$((failures + 1))
        fi
    done
done

if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) against the layering" >&2
    exit 1
fi
echo "layering: every include points down"
