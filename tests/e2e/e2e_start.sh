#!/usr/bin/env bash
# The real program's start where something it is given cannot be used. A
# background picture that is gone (a drive not mounted): the window comes up
# on the built-in picture and says why in a message box. QT_QPA_PLATFORM
# naming Wayland without a compositor, beside an X display: the window
# comes up on the display there is instead of aborting.
#
# usage: e2e_start.sh ORVANEL_BINARY ARTIFACT_FOLDER
source "$(dirname "$0")/e2e_lib.sh"
ARTIFACTS=$2
start_x 1280x900
setup_program "$1"
printf '[pos]\nlastPic=/media/usb-not-there/holiday.jpg\n' >"$WORK/config.ini"

start_program
message=$(window_named Orvanel)
screenshot e2e-start-picture-gone.png
grep -q "^选定的背景图片无法使用。图片文件“/media/usb-not-there/holiday.jpg”不存在。窗口中暂时显示程序自带的图片。\$" \
    "$WORK/orvanel.log" ||
    fail "the gone picture was not told: $(cat "$WORK/orvanel.log")"
press_return_in "$message"
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true

: >"$WORK/config.ini"
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-compositor-here
start_program
echo "PASS: a gone picture is told at start; a Wayland platform without a compositor gives way to X"
