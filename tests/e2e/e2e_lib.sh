# Shared steps of the end-to-end tests: a private X server, a program folder
# of the test's own with a copy of orvanel in it (config.ini is found beside
# the program), and small waiting helpers. Sourced by the test scripts.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_for DESCRIPTION SECONDS COMMAND...: retries COMMAND until it succeeds.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

# start_x [WIDTHxHEIGHT]: a private Xvfb (1280x900 unless told) without a
# window manager; sets DISPLAY.
start_x() {
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 "${1:-1280x900}x24" -nolisten tcp >"$fd_file" 2>/dev/null &
    XVFB_PID=$!
    wait_for "the X server" 10 test -s "$fd_file"
    export DISPLAY=":$(head -n1 "$fd_file")"
    rm -f "$fd_file"
}

# start_wm: a real window manager (Openbox) on the X server: frames, focus
# for new windows, maximising, Alt+F4.
start_wm() {
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/deps.sh)"
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    # The desktop number exists once a window manager that follows the
    # desktop conventions runs.
    wait_for "the window manager" 10 xdotool get_desktop
}

# setup_program ORVANEL_BINARY: $WORK holds a copy of the program, its own
# config and gsettings on a keyfile in $WORK/xdg.
setup_program() {
    WORK=$(mktemp -d)
    cp "$1" "$WORK/orvanel"
    mkdir -p "$WORK/xdg"
    export XDG_CONFIG_HOME="$WORK/xdg" XDG_RUNTIME_DIR="$WORK/xdg" GSETTINGS_BACKEND=keyfile
    export XDG_CURRENT_DESKTOP=GNOME
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
}

start_program() {
    "$WORK/orvanel" >"$WORK/orvanel.log" 2>&1 &
    PROGRAM_PID=$!
    wait_for "the main window" 15 xdotool search --onlyvisible --name '^Orvanel - '
    MAIN_WINDOW=$(xdotool search --onlyvisible --name '^Orvanel - ' | head -n1)
    sleep 0.5
}

# window_named TITLE: waits for a visible window with exactly that title.
window_named() {
    wait_for "the window \"$1\"" 10 xdotool search --onlyvisible --name "^$1\$"
    xdotool search --onlyvisible --name "^$1\$" | head -n1
}

# press_return_in WINDOW: without a window manager the keyboard follows the
# pointer, so the pointer goes onto the window first.
press_return_in() {
    xdotool mousemove --window "$1" 20 20
    sleep 0.1
    xdotool key Return
    sleep 0.2
}

# open_menu X Y: right-clicks the picture and waits for the options menu, a
# window of the program's own that shows up beside those already there.
open_menu() {
    local before
    before=$(xdotool search --onlyvisible --class orvanel | wc -l)
    xdotool mousemove "$1" "$2" click 3
    wait_for "the options menu" 5 \
        test "$(xdotool search --onlyvisible --class orvanel | wc -l)" -gt "$before"
    # The menu takes the keyboard a moment after it shows; keys sent before
    # that would reach the calendar box, which moves with the arrow keys.
    sleep 0.3
}

# click X Y [BUTTON]
click() {
    xdotool mousemove "$1" "$2" click "${3:-1}"
    sleep 0.15
}

# ini_value KEY: the value of KEY in the program's config.ini.
ini_value() {
    sed -n "s/^$1=//p" "$WORK/config.ini" | head -n1
}

screenshot() {
    mkdir -p "$ARTIFACTS"
    import -window root "$ARTIFACTS/$1"
}

cleanup() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null || true
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "${WORK:-}" ] && rm -rf "$WORK"
}
trap cleanup EXIT
