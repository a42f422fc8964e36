#!/usr/bin/env bash
# End to end, on the real program under Xvfb at 1920 x 1080 with a real
# window manager: choose an 800 x 600 picture through the real file dialog
# (which opens in the user's Pictures folder), make the wallpaper through the
# real save dialog, answer the question with Enter, and find the calendar's
# grid lines in the file. Closing the window remembers it in config.ini.
#
# usage: e2e_small_picture.sh ORVANEL_BINARY ARTIFACT_FOLDER
source "$(dirname "$0")/e2e_lib.sh"
ARTIFACTS=$2
start_x 1920x1080
start_wm
setup_program "$1"
export HOME="$WORK/home"
mkdir -p "$HOME/Pictures"
# A dark blue picture: grid lines (182,189,210) stand out on it.
convert -size 800x600 xc:'#203050' "$HOME/Pictures/small.png"

start_program
# The built-in 1680 x 1050 picture does not fit beside a title bar on a
# 1080-pixel screen: the window opens maximised, within the screen.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")"
[ "$WIDTH" -le 1920 ] && [ "$HEIGHT" -le 1080 ] || fail "window is ${WIDTH}x$HEIGHT"
screenshot e2e-main-window-large-picture.png

# Right click on the picture, then the first item: 选择背景墙纸.
open_menu $((X + 700)) $((Y + 600))
xdotool key Down Return
picker=$(window_named 选择背景墙纸)
sleep 0.5
screenshot e2e-picture-dialog.png
# Only the name: the dialog opened in ~/Pictures.
xdotool type --window "$picker" --delay 30 small.png
xdotool key Return
wait_for "the picture dialog to close" 10 sh -c "! xdotool search --onlyvisible --name '^选择背景墙纸\$'"
sleep 0.5
screenshot e2e-main-window-small-picture.png

# Right click beside the small picture, then the fourth item: 生成墙纸.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")"
open_menu $((X + 1200)) $((Y + 800))
xdotool key Down Down Down Down Return
saver=$(window_named 保存生成的墙纸)
sleep 0.5
screenshot e2e-save-dialog.png
# The suggested name in the "wp" folder beside the program: Enter saves it.
xdotool key Return
question=$(window_named Orvanel)
sleep 0.3
screenshot e2e-question.png
# Enter answers Yes: the wallpaper is set.
xdotool key Return
sleep 0.5

wallpaper=$(find "$WORK/wp" -name '*.bmp' | head -n1)
[ -n "$wallpaper" ] || fail "no wallpaper in $WORK/wp"
[ "$(identify -format '%wx%h' "$wallpaper")" = 800x600 ] || fail "wallpaper is not 800 x 600"
# The box went to the picture's top-right corner, then into the part the
# desktop's cover fit shows of 4:3 on 16:9 (rows 75 to 524): its top to row
# 75, its right edge, where the calendar's last column line goes, into
# column 799.
[ "$(ini_value x)" = 4985 ] || fail "pos/x is '$(ini_value x)', expected 4985"
[ "$(ini_value y)" = 1125 ] || fail "pos/y is '$(ini_value y)', expected 1125"
lines=$(convert "$wallpaper" txt:- | grep -ci '#B6BDD2' || true)
[ "$lines" -gt 1000 ] || fail "only $lines grid-line pixels in the wallpaper"
uri=$(gsettings get org.gnome.desktop.background picture-uri)
[ "$uri" = "'file://$wallpaper'" ] || fail "picture-uri is $uri, expected file://$wallpaper"

# Alt+F4 through the window manager: the window remembers it was maximised.
xdotool windowactivate --sync "$MAIN_WINDOW" key alt+F4
wait_for "the program to end" 10 sh -c "! kill -0 $PROGRAM_PID"
grep -q '^\[window\]' "$WORK/config.ini" || fail "no [window] section in config.ini"
[ "$(ini_value maximized)" = 1 ] || fail "window/maximized is '$(ini_value maximized)'"
echo "PASS: wallpaper $wallpaper with $lines grid-line pixels, set as $uri"
