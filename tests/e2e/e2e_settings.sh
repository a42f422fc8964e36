#!/usr/bin/env bash
# End to end, on the real program under Xvfb: open the settings dialog from
# the options menu, change the Sunday colour with the sliders' arrows, save,
# and find the colour in config.ini (and nothing else the user left alone)
# and in the calendar box on screen.
#
# usage: e2e_settings.sh ORVANEL_BINARY ARTIFACT_FOLDER
source "$(dirname "$0")/e2e_lib.sh"
ARTIFACTS=$2
start_x
setup_program "$1"
start_program

# Right click on the picture, then the third item: 设置(&C).
open_menu 900 520
xdotool key Down Down Down Return
dialog=$(window_named 高级设置)
sleep 0.3

# Without a window manager the dialog's client area sits at 0,0. The red
# slider spans x 49..589 at y 76..103 (inside its frame at 7,20); its arrows
# are at the two ends. Red down by 5, green up by 10.
for _ in 1 2 3 4 5; do click 54 89; done
for _ in 1 2 3 4 5 6 7 8 9 10; do click 584 124; done
screenshot e2e-settings-dialog.png
click 470 235 # 保存[S]
message=$(window_named Orvanel)
press_return_in "$message"
sleep 0.2

[ "$(ini_value sundaycolor)" = "250,10,0" ] || fail "sundaycolor is '$(ini_value sundaycolor)'"
# Only what was changed is written: the rest stays as the renderers read it.
for key in othercolor linecolor font fontsize bold; do
    ! grep -q "^$key=" "$WORK/config.ini" || fail "$key was written: $(ini_value $key)"
done

click 553 235 # 退出[X]
sleep 0.3
screenshot e2e-after-settings.png
# The box (466 x 214 px at 226,2 on screen) shows the Sunday label and the
# Sunday dates in the new colour.
sunday=$(convert "$ARTIFACTS/e2e-after-settings.png" -crop 466x214+226+2 +repage txt:- |
    grep -ci '#FA0A00' || true)
[ "$sunday" -gt 20 ] || fail "only $sunday pixels of the new Sunday colour in the box"
echo "PASS: Sunday colour saved and shown ($sunday pixels)"
