#!/usr/bin/env bash
# MATE's real desktop (caja) on an X server with two RandR outputs, 1920 x
# 1080 and 1280 x 1024 to its right, and MATE's settings (dconf): `orvanel-cli
# make --set` with one wallpaper for all monitors, then one for each
# (spanned, the user's fit on record), then one for all again (the user's
# fit back); screenshots show each monitor what it should. Then the user's
# own "spanned" with one picture: caja fits it into the monitors' box,
# centred, as Orvanel counts with it.
#
# usage: e2e_desktop_mate.sh ORVANEL_CLI
source "$(dirname "$0")/e2e_desktop_lib.sh"
need Xvnc caja gsettings dbus-daemon xrandr import convert compare identify perl

start_session_bus
start_two_outputs 1920x1080 1280x1024
export XDG_CURRENT_DESKTOP=MATE
# No icons on the desktop: the screenshots are the wallpaper alone.
for key in computer-icon-visible home-icon-visible trash-icon-visible volumes-visible \
    network-icon-visible; do
    gsettings set org.mate.caja.desktop "$key" false
done
caja -n --force-desktop >"$WORK/caja.log" 2>&1 &
PIDS+=($!)
schema=org.mate.background

shows_both() {
    shows "$1, left monitor" shot_x 0 0 1920 1080 "$2"
    shows "$1, right monitor" shot_x 1920 0 1280 1024 "$3"
}

spanning_desktop_course $schema
made=$MADE

# The user's own "spanned": 1680 x 1050 fitted into the 3200 x 1080 box is
# 1728 x 1080 from x 736 on, across both monitors (compared down to row
# 1024, where the right monitor ends).
gsettings set $schema picture-options spanned
convert "$made" -resize 1728x1080\! -crop 1728x1024+0+0 +repage "$WORK/fitted.png"
shows "spanned" shot_x 736 0 1728 1024 "$WORK/fitted.png"
# Stretched to the box instead (GNOME's way), it would differ.
convert "$made" -resize 3200x1080\! -crop 1728x1024+736+0 +repage "$WORK/stretched.png"
differs "spanned as stretched" "$WORK/shot.png" 736 0 1728 1024 "$WORK/stretched.png"
[ -f "$WORK/walls/notes.txt" ] || fail "a file of the user's was deleted"
echo "PASS: MATE shows each monitor its part, one wallpaper or one each; its zoom comes back; spanned fits"
