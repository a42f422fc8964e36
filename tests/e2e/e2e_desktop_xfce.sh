#!/usr/bin/env bash
# Xfce's real desktop (xfdesktop with xfwm4) on an X server with two RandR
# outputs, 1920 x 1080 and 1280 x 1024 to its right: `orvanel-cli make
# --set` with one wallpaper for all monitors, then with one for each, and
# screenshots show each monitor the picture it should: the one wallpaper
# under the cover fit Xfce starts with ("zoomed"), then each monitor's own
# file pixel for pixel.
#
# usage: e2e_desktop_xfce.sh ORVANEL_CLI
source "$(dirname "$0")/e2e_desktop_lib.sh"
need Xvnc xfdesktop xfwm4 xfconf-query dbus-daemon xrandr import convert compare perl

start_session_bus
start_two_outputs 1920x1080 1280x1024
export XDG_CURRENT_DESKTOP=XFCE
# No icons on the desktop: the screenshots are the wallpaper alone.
xfconf-query -c xfce4-desktop -p /desktop-icons/style -n -t int -s 0
xfwm4 --compositor=off >"$WORK/xfwm4.log" 2>&1 &
PIDS+=($!)
xfdesktop >"$WORK/xfdesktop.log" 2>&1 &
PIDS+=($!)
wait_for "xfdesktop's second monitor" 30 bash -c \
    'xfconf-query -c xfce4-desktop -l | grep -q monitorVNC-1/workspace0/last-image'

write_config ""
config=$WORK/config.ini

# One wallpaper for both monitors, each showing it under the cover fit.
made=$(make_set "$config")
[ "$(wc -l <<<"$made")" -eq 1 ] || fail "make --set made: $made"
cover "$made" 1920 1080 "$WORK/left.png"
cover "$made" 1280 1024 "$WORK/right.png"
shows "one wallpaper, left monitor" shot_x 0 0 1920 1080 "$WORK/left.png"
shows "one wallpaper, right monitor" shot_x 1920 0 1280 1024 "$WORK/right.png"
convert "$made" -resize 1280x1024\! "$WORK/squashed.png"
differs "one wallpaper stretched" "$WORK/shot.png" 1920 0 1280 1024 "$WORK/squashed.png"

# One for each monitor, at its pixels: each shows its own file.
write_config "perscreen=1"
sleep 1.1 # another second, another name
made=$(make_set "$config")
[ "$(wc -l <<<"$made")" -eq 2 ] || fail "make --set with perscreen=1 made: $made"
left=$(grep -e '-VNC-0\.bmp$' <<<"$made") || fail "no file for VNC-0 in: $made"
right=$(grep -e '-VNC-1\.bmp$' <<<"$made") || fail "no file for VNC-1 in: $made"
shows "one file each, left monitor" shot_x 0 0 1920 1080 "$left"
shows "one file each, right monitor" shot_x 1920 0 1280 1024 "$right"
convert "$right" -resize 1920x1080\! "$WORK/other.png"
differs "the other monitor's file" "$WORK/shot.png" 0 0 1920 1080 "$WORK/other.png"
[ -f "$WORK/walls/notes.txt" ] || fail "a file of the user's was deleted"
echo "PASS: Xfce shows one wallpaper under its cover fit on both monitors, and each monitor its own file"
