#!/usr/bin/env bash
# End to end, on the real program under Xvfb: drag the calendar box, open
# the options menu with a right click, choose "生成并设置为墙纸", and find the
# wallpaper, the box's new place in config.ini and the wallpaper's URI in the
# desktop settings (gsettings on its keyfile backend, as on GNOME).
#
# usage: e2e_wallpaper.sh ORVANEL_BINARY ARTIFACT_FOLDER
source "$(dirname "$0")/e2e_lib.sh"
ARTIFACTS=$2
start_x
setup_program "$1"

mkdir -p "$WORK/walls"
echo placeholder >"$WORK/walls/readme.txt"
printf '[basic]\nsaveDir=%s/walls/\n' "$WORK" >"$WORK/config.ini"
start_program
screenshot e2e-main-window.png

# The box sits at picture x 224, y 0; the picture at 2,2 inside its border.
# Grab the box inside its sizing border and drag it 50 px right, 40 px down.
xdotool mousemove 426 102 mousedown 1
sleep 0.1
xdotool mousemove 440 110
sleep 0.1
xdotool mousemove 476 142
sleep 0.1
xdotool mouseup 1
sleep 0.2

# Right click on the picture, then the fifth item: 生成并设置为墙纸.
open_menu 900 520
xdotool key Down Down Down Down Down Return
message=$(window_named Orvanel)
screenshot e2e-wallpaper-set.png
press_return_in "$message"

wallpaper=$(find "$WORK/walls" -name '*.bmp' | head -n1)
[ -n "$wallpaper" ] || fail "no wallpaper in $WORK/walls"
[ "$(ini_value x)" = 4110 ] || fail "pos/x is '$(ini_value x)', expected 4110"
[ "$(ini_value y)" = 600 ] || fail "pos/y is '$(ini_value y)', expected 600"
[ "$(ini_value width)" = 7000 ] || fail "pos/width is '$(ini_value width)'"
[ "$(ini_value height)" = 3210 ] || fail "pos/height is '$(ini_value height)'"
[ "$(ini_value lastsavedpic)" = "$wallpaper" ] || fail "lastsavedpic is '$(ini_value lastsavedpic)'"

uri=$(gsettings get org.gnome.desktop.background picture-uri)
[ "$uri" = "'file://$wallpaper'" ] || fail "picture-uri is $uri, expected file://$wallpaper"

# The calendar is in the wallpaper at the box's new place: the first column
# line (x = 4110 + 983 twips, pixel 339) in the line colour.
pixel=$(convert "$wallpaper" -format '%[pixel:p{339,60}]' info:)
case "$pixel" in
    "srgb(182,189,210)" | "#B6BDD2") ;;
    *) fail "pixel 339,60 of the wallpaper is $pixel, expected the line colour" ;;
esac
echo "PASS: wallpaper $wallpaper set as $uri"
