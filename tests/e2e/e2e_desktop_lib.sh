# Shared steps of the tests against real desktops: an X server with two
# real RandR outputs (TigerVNC's Xvnc, which makes an output for each screen
# an RFB client asks for), a private session bus, screenshots, and the
# comparison of a monitor's part of a screenshot with the picture it should
# show. Sourced by the e2e_desktop_*.sh scripts, which get the built
# orvanel-cli as their first argument and a folder for screenshots of
# failures as their second.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

CLI=${1:?orvanel-cli}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# ARTIFACTS (the second argument, when given) receives the last screenshot
# and the part compared when a check fails.
ARTIFACTS=${2:-}
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$ARTIFACTS" ] && [ -f "$WORK/shot.png" ]; then
        mkdir -p "$ARTIFACTS"
        local name
        name=$(basename "$0" .sh)
        cp "$WORK/shot.png" "$ARTIFACTS/$name-shot.png"
        [ ! -f "$WORK/part.png" ] || cp "$WORK/part.png" "$ARTIFACTS/$name-part.png"
        echo "screenshot: $ARTIFACTS/$name-shot.png" >&2
    fi
    exit 1
}

need() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null || fail "$program is not installed (scripts/deps.sh)"
    done
}

WORK=$(mktemp -d)
chmod 755 "$WORK"
# The processes the test started; a bus daemon leads a process group of its
# own with the services it started on demand (gvfsd, dconf), which go with
# it.
PIDS=()
cleanup() {
    local pid tries
    for pid in "${PIDS[@]}"; do
        kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    done
    for tries in $(seq 50); do
        rm -rf "$WORK" 2>/dev/null && break
        sleep 0.1
    done
}

# A home of the test's own: settings of the desktops, their caches, the
# runtime folder and gsettings (dconf) all in $WORK.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_CACHE_HOME=$WORK/home/.cache
export XDG_DATA_HOME=$WORK/home/.local/share XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DISPLAY GSETTINGS_BACKEND QT_QPA_PLATFORM SWAYSOCK
unset XDG_SESSION_DESKTOP DESKTOP_SESSION XDG_SESSION_TYPE

# start_session_bus: a private session bus; sets DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    local answer
    answer=$(dbus-daemon --session --fork --nosyslog --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=${answer%%$'\n'*}
    PIDS+=("${answer##*$'\n'}")
}

# start_two_outputs WxH WxH: Xvnc with two outputs side by side, VNC-0 (the
# first, primary) and VNC-1; sets DISPLAY.
start_two_outputs() {
    local first=$1 second=$2
    local width=$((${first%x*} + ${second%x*}))
    local height=$((${first#*x} > ${second#*x} ? ${first#*x} : ${second#*x}))
    Xvnc -displayfd 3 -rfbunixpath "$WORK/vnc.sock" -rfbport -1 -localhost -SecurityTypes None \
        -nolisten tcp -noreset -geometry "${width}x${height}" -depth 24 \
        3>"$WORK/display" >"$WORK/xvnc.log" 2>&1 &
    PIDS+=($!)
    wait_for "the X server" 20 test -s "$WORK/display"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    wait_for "the VNC socket" 20 test -S "$WORK/vnc.sock"
    perl "$HERE/rfb_desktop_size.pl" "$WORK/vnc.sock" "$width" "$height" \
        "0,0,$first" "${first%x*},0,$second" || fail "the VNC server took no screen layout"
    wait_for "two outputs" 10 bash -c '[ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ]'
}

# shot_x FILE: the whole X screen.
shot_x() {
    import -window root "$1"
}

# crop SHOT X Y W H OUT: a rectangle of a screenshot.
crop() {
    convert "$1" -crop "$4x$5+$2+$3" +repage "$6"
}

# cover FILE W H OUT: the picture as a monitor of W x H pixels shows it under
# the cover fit: scaled to cover it, the overflow cut evenly.
cover() {
    convert "$1" -resize "$2x$3^" -gravity center -extent "$2x$3" "$4"
}

# difference A B: the root mean square difference of two pictures of one
# size, 0 (the same) to 1.
difference() {
    local said
    said=$(compare -metric RMSE "$1" "$2" null: 2>&1 || true)
    said=${said#*(}
    echo "${said%)*}"
}

# matches SHOT X Y W H EXPECTED: the monitor at X,Y of W x H pixels in the
# screenshot shows EXPECTED (a picture of that size), near enough for two
# programs' scaling; DIFFERENCE is set either way.
matches() {
    crop "$1" "$2" "$3" "$4" "$5" "$WORK/part.png"
    DIFFERENCE=$(difference "$WORK/part.png" "$6")
    awk -v d="$DIFFERENCE" 'BEGIN { exit !(d != "" && d < 0.06) }'
}

# shows WHAT SHOT_COMMAND X Y W H EXPECTED: takes screenshots (SHOT_COMMAND
# FILE) until the monitor shows EXPECTED, for at most 30 seconds (the
# desktop redraws when it gets to it); fails naming WHAT.
shows() {
    local what=$1 shoot=$2
    shift 2
    local deadline=$((SECONDS + 30))
    until "$shoot" "$WORK/shot.png" && matches "$WORK/shot.png" "$@"; do
        [ $SECONDS -lt $deadline ] ||
            fail "$what: the monitor does not show what it should (difference $DIFFERENCE)"
        sleep 0.5
    done
}

# differs WHAT SHOT X Y W H EXPECTED: the check of the check: a wrong
# picture is told apart in the screenshot just taken.
differs() {
    local what=$1
    shift
    ! matches "$@" && awk -v d="$DIFFERENCE" 'BEGIN { exit !(d > 0.1) }' ||
        fail "$what: a wrong picture passes for the right one (difference $DIFFERENCE)"
}

# A picture whose every place has a colour of its own, in squares of 105
# pixels half of which are black, so that a picture shown shifted, scaled or
# cropped otherwise is told apart while two programs' scaling of the same
# picture differs only at the squares' edges.
test_picture() {
    convert -size 1680x1050 xc: -sparse-color bilinear \
        '0,0 red 1679,0 lime 0,1049 blue 1679,1049 yellow' \
        \( -size 240x150 pattern:checkerboard -scale 700% -threshold 50% -level 0,200% \) \
        -compose multiply -composite "$1"
}

# make_set CONFIG: orvanel-cli make --set; prints the files made.
make_set() {
    "$CLI" make --set --config "$1" 2>"$WORK/make.err" ||
        fail "make --set failed: $(cat "$WORK/make.err")"
}

# below TOP FILE OUT: the picture without its top TOP rows (a panel or a
# notification the desktop lays over the wallpaper).
below() {
    convert "$2" -crop "+0+$1" +repage "$3"
}

# setting SCHEMA KEY: a gsettings value as gsettings prints it.
setting() {
    gsettings get "$1" "$2"
}

# The settings file of a run: saving into walls (which holds a file of the
# user's), the test picture chosen, and more lines as given.
write_config() {
    mkdir -p "$WORK/walls"
    [ -e "$WORK/walls/notes.txt" ] || echo "the user's" >"$WORK/walls/notes.txt"
    [ -e "$WORK/picture.png" ] || test_picture "$WORK/picture.png"
    printf '[basic]\nsaveDir=%s/\n%s\n[pos]\nlastPic=%s\n' "$WORK/walls" "$1" \
        "$WORK/picture.png" >"$WORK/config.ini"
}

# file_of_width WIDTH FILES: of the files (one a line), the one WIDTH pixels
# wide: the file of the monitor of that width.
file_of_width() {
    local file
    while IFS= read -r file; do
        [ "$(identify -format %w "$file")" = "$1" ] && echo "$file" && return 0
    done <<<"$2"
    fail "no file $1 pixels wide among: $2"
}

# spanning_desktop_course SCHEMA: what the desktops that span one picture
# over their monitors (GNOME, MATE) go through, each monitor checked with
# the script's shows_both WHAT LEFT RIGHT (pictures of 1920 x 1080 and 1280
# x 1024): one wallpaper for all under the "zoom" they start with; one for
# each monitor, spanned, with the user's fit on record; one for all again,
# with "zoom" back and the record gone. Leaves the last file made in MADE.
spanning_desktop_course() {
    local schema=$1
    write_config ""
    [ "$(setting "$schema" picture-options)" = "'zoom'" ] || fail "the desktop did not start with zoom"
    MADE=$(make_set "$WORK/config.ini")
    cover "$MADE" 1920 1080 "$WORK/left.png"
    cover "$MADE" 1280 1024 "$WORK/right.png"
    shows_both "one wallpaper" "$WORK/left.png" "$WORK/right.png"

    write_config "perscreen=1"
    sleep 1.1 # another second, another name
    MADE=$(make_set "$WORK/config.ini")
    [ "$(wc -l <<<"$MADE")" -eq 2 ] || fail "make --set with perscreen=1 made: $MADE"
    [ "$(setting "$schema" picture-options)" = "'spanned'" ] || fail "the fit is not spanned"
    grep -q '^fitbefore=cover$' "$WORK/config.ini" || fail "the user's fit is not on record"
    shows_both "one file each" "$(file_of_width 1920 "$MADE")" "$(file_of_width 1280 "$MADE")"

    sed -i 's/^perscreen=1$/perscreen=0/' "$WORK/config.ini"
    sleep 1.1
    MADE=$(make_set "$WORK/config.ini")
    [ "$(setting "$schema" picture-options)" = "'zoom'" ] || fail "the user's zoom did not come back"
    grep -q '^fitbefore=$' "$WORK/config.ini" || fail "the fit stayed on record"
    cover "$MADE" 1920 1080 "$WORK/left.png"
    cover "$MADE" 1280 1024 "$WORK/right.png"
    shows_both "one wallpaper again" "$WORK/left.png" "$WORK/right.png"
}
