#!/usr/bin/env bash
# LXQt's real desktop (pcmanfm-qt --desktop with LXQt's profile) on an X
# server with two RandR outputs. In the wallpaper mode "none" (a plain
# colour, no picture) `orvanel-cli make --set` gives it the mode "stretch"
# with the picture, and the screenshot shows it: pcmanfm-qt draws one
# window over the whole 3200 x 1080 screen, the picture stretched to it. A
# mode the user chose ("fit", saved in the profile as LXQt's own dialog
# saves it) stays: the picture fitted into the screen, centred.
#
# usage: e2e_desktop_lxqt.sh ORVANEL_CLI [ARTIFACTS]
source "$(dirname "$0")/e2e_desktop_lib.sh"
need Xvnc pcmanfm-qt dbus-daemon xrandr xwininfo import convert compare perl

start_session_bus
start_two_outputs 1920x1080 1280x1024
export XDG_CURRENT_DESKTOP=LXQt
profile=$XDG_CONFIG_HOME/pcmanfm-qt/lxqt/settings.conf
mkdir -p "$(dirname "$profile")"
# start_desktop MODE: pcmanfm-qt's desktop on a profile in that mode,
# without icons.
DESKTOP_PID=
start_desktop() {
    [ -z "$DESKTOP_PID" ] || { kill "$DESKTOP_PID"; wait "$DESKTOP_PID" 2>/dev/null || true; }
    printf '[Desktop]\nWallpaperMode=%s\nBgColor=#000000\nDesktopShortcuts=@Invalid()\n' \
        "$1" >"$profile"
    pcmanfm-qt --desktop --profile=lxqt >"$WORK/pcmanfm.log" 2>&1 &
    DESKTOP_PID=$!
    PIDS+=("$DESKTOP_PID")
    wait_for "pcmanfm-qt's desktop" 30 bash -c \
        'xwininfo -root -tree | grep -q "\"pcmanfm-qt\": (\"pcmanfm-qt\" \"pcmanfm-qt\")  3200x1080+0+0"'
}

start_desktop none
write_config ""
made=$(make_set "$WORK/config.ini")
convert "$made" -resize 3200x1080\! "$WORK/stretched.png"
shows "mode none" shot_x 0 0 3200 1080 "$WORK/stretched.png"

start_desktop fit
sleep 1.1
made=$(make_set "$WORK/config.ini")
convert "$made" -resize 1728x1080\! "$WORK/fitted.png"
shows "the user's mode fit" shot_x 736 0 1728 1080 "$WORK/fitted.png"
convert "$made" -resize 3200x1080\! -crop 1728x1080+736+0 +repage "$WORK/stretched.png"
differs "the user's mode fit as stretched" "$WORK/shot.png" 736 0 1728 1080 "$WORK/stretched.png"
echo "PASS: LXQt in the mode none shows the wallpaper; a mode the user chose stays"
