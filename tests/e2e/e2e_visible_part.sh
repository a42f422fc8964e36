#!/usr/bin/env bash
# End to end, on the real program under Xvfb at 1920 x 1080 with a fresh
# configuration (no config.ini at all) on a GNOME-style desktop whose fit is
# the schema's default, "zoom": the desktop scales the 1680 x 1050 picture to
# cover the screen and cuts what overflows. The wallpaper made from the
# window, cut as that cover fit cuts it, holds the whole calendar: every
# weekday label and every day number is found by its pixels where the
# renderer's trace puts it. `orvanel-cli make` from a fresh configuration on
# the same display does the same.
#
# usage: e2e_visible_part.sh ORVANEL_BINARY ORVANEL_CLI ARTIFACT_FOLDER
source "$(dirname "$0")/e2e_lib.sh"
CLI=$2
ARTIFACTS=$3
start_x 1920x1080
start_wm
setup_program "$1"
export HOME="$WORK/home"
mkdir -p "$HOME"
command -v gsettings >/dev/null || fail "gsettings is not installed (scripts/deps.sh)"
fit=$(gsettings get org.gnome.desktop.background picture-options)
[ "$fit" = "'zoom'" ] || fail "picture-options is $fit, expected the default 'zoom'"

# The rows of a 1680 x 1050 picture the cover fit shows on 1920 x 1080,
# worked out here on their own: the picture is scaled by the larger of
# 1920 / 1680 and 1080 / 1050 and cut evenly; a row the cut goes through
# does not count.
read -r crop_top crop_height < <(awk 'BEGIN {
    s = 1920 / 1680; if (1080 / 1050 > s) s = 1080 / 1050
    cut = (1050 - 1080 / s) / 2
    top = int(cut); if (top < cut) top++
    bottom = int(1050 - cut)
    print top, bottom - top }')
[ "$crop_top" = 53 ] && [ "$crop_height" = 944 ] || fail "cover crop is $crop_top+$crop_height"

# The built-in picture without a calendar (the box far off it), cut the same
# way: what the desktop would show without Orvanel.
"$CLI" render --box 290000,290000,15,15 --out "$WORK/bare.bmp" || fail "render of the bare picture failed"
convert "$WORK/bare.bmp" -crop "1680x${crop_height}+0+${crop_top}" +repage "$WORK/bare-shown.png"

# pixels IMAGE X Y W H: the pixels of that region as "x y r g b", x and y
# in the whole image.
pixels() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p' |
        awk -v dx="$2" -v dy="$3" '{ print $1 + dx, $2 + dy, $3, $4, $5 }'
}

# check_calendar_shown WALLPAPER CONFIG NAME: the wallpaper, cut as the
# cover fit cuts it, has ink of each weekday label's and day number's colour
# where the trace of the same drawing puts the text: pixels nearer that
# colour than the bare picture is there. Each text's cell (a few pixels a
# character, a line of 8-point text) must lie in the part shown.
check_calendar_shown() {
    local wallpaper=$1 config=$2 name=$3
    local cropped="$WORK/$name-shown.png" trace="$WORK/$name.trace"
    convert "$wallpaper" -crop "1680x${crop_height}+0+${crop_top}" +repage "$cropped"
    mkdir -p "$ARTIFACTS"
    cp "$cropped" "$ARTIFACTS/e2e-$name-as-the-desktop-shows-it.png"
    "$CLI" render --config "$config" --out "$WORK/$name-render.bmp" --trace >"$trace" ||
        fail "render --trace failed"
    # Texts: their cell in the part shown, the colour set before them, and
    # the text; day numbers come padded with blanks.
    awk -F'\t' -v top="$crop_top" '
        $1 == "colour" { c = $2 " " $3 " " $4 }
        $1 == "text" && ($4 ~ /^ *[0-9]+ *$/ || $4 ~ /^(Sun|Mon|Tue|Wed|Thu|Fri|Sat)$/) {
            t = $4; gsub(/ /, "", t)
            print int($2 / 15), int($3 / 15) - top, length($4) * 8 + 6, 16, c, t }' \
        "$trace" >"$WORK/$name.texts"
    local count
    count=$(wc -l <"$WORK/$name.texts")
    # Seven labels and 28 to 31 days.
    [ "$count" -ge 35 ] || fail "$name: only $count labels and day numbers in the trace"
    # Only the region the texts' cells cover is looked at.
    local region
    region=$(awk -v width=1680 -v height="$crop_height" '
        NR == 1 || $1 < x0 { x0 = $1 } NR == 1 || $2 < y0 { y0 = $2 }
        NR == 1 || $1 + $3 > x1 { x1 = $1 + $3 } NR == 1 || $2 + $4 > y1 { y1 = $2 + $4 }
        END { if (x0 < 0) x0 = 0; if (y0 < 0) y0 = 0
              if (x1 > width) x1 = width; if (y1 > height) y1 = height
              print x0, y0, x1 - x0, y1 - y0 }' "$WORK/$name.texts")
    # shellcheck disable=SC2086 # four numbers
    pixels "$cropped" $region >"$WORK/$name.pixels"
    # shellcheck disable=SC2086
    pixels "$WORK/bare-shown.png" $region >"$WORK/$name.bare"
    local verdict
    verdict=$(awk -v width=1680 -v height="$crop_height" -v top="$crop_top" '
        function d(r, g, b, i) {
            return sqrt((r - cr[i]) ^ 2 + (g - cg[i]) ^ 2 + (b - cb[i]) ^ 2)
        }
        FILENAME == ARGV[1] {
            n++; x[n] = $1; y[n] = $2; w[n] = $3; h[n] = $4
            cr[n] = $5; cg[n] = $6; cb[n] = $7; text[n] = $8
            for (yy = $2; yy < $2 + $4; yy++) for (xx = $1; xx < $1 + $3; xx++) cell[xx, yy] = cell[xx, yy] " " n
            next
        }
        FILENAME == ARGV[2] { if (($1, $2) in cell) shown[$1, $2] = $3 " " $4 " " $5; next }
        ($1, $2) in cell {
            split(shown[$1, $2], s, " ")
            k = split(cell[$1, $2], owners, " ")
            for (j = 1; j <= k; j++) {
                i = owners[j]
                if (d(s[1], s[2], s[3], i) + 60 < d($3, $4, $5, i)) ink[i]++
            }
        }
        END {
            for (i = 1; i <= n; i++) {
                if (x[i] < 0 || y[i] < 0 || x[i] + w[i] > width || y[i] + h[i] > height) {
                    print "\"" text[i] "\" at " x[i] "," y[i] + top " reaches out of the part shown"; exit
                }
                if (ink[i] < 4) {
                    print "\"" text[i] "\" not found at " x[i] "," y[i] + top " (" ink[i] + 0 " pixels)"; exit
                }
            }
            print "ok"
        }' "$WORK/$name.texts" "$WORK/$name.pixels" "$WORK/$name.bare")
    [ "$verdict" = ok ] || fail "$name: $verdict"
    echo "$name: $count labels and day numbers found in the part the desktop shows"
}

start_program
screenshot e2e-visible-part-window.png
# Right click on the picture, then the fifth item: 生成并设置为墙纸; no
# folder is known yet, so the save dialog asks, in "wp" beside the program.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")"
open_menu $((X + 1200)) $((Y + 700))
xdotool key Down Down Down Down Down Return
window_named 保存生成的墙纸 >/dev/null
sleep 0.5
xdotool key Return
message=$(window_named Orvanel)
sleep 0.3
screenshot e2e-visible-part-set.png
xdotool key Return
wait_for "the message to close" 10 sh -c "! xdotool search --onlyvisible --name '^Orvanel\$'"

wallpaper=$(find "$WORK/wp" -name '*.bmp' | head -n1)
[ -n "$wallpaper" ] || fail "no wallpaper in $WORK/wp"
[ "$(identify -format '%wx%h' "$wallpaper")" = 1680x1050 ] || fail "wallpaper is not 1680 x 1050"
# The box came up below the rows the cover fit cuts, and that place was
# recorded with the wallpaper; so were the monitor and the desktop's fit.
[ "$(ini_value x)" = 3360 ] || fail "pos/x is '$(ini_value x)', expected 3360"
[ "$(ini_value y)" = 795 ] || fail "pos/y is '$(ini_value y)', expected 795"
grep -q '^layout=.* 0,0 1920x1080 1920x1080 1 primary$' "$WORK/config.ini" ||
    fail "the monitor is not recorded: $(grep '^layout=' "$WORK/config.ini")"
[ "$(ini_value fit)" = cover ] || fail "screens/fit is '$(ini_value fit)', expected cover"
check_calendar_shown "$wallpaper" "$WORK/config.ini" window

# orvanel-cli make from a fresh configuration finds the monitor through the
# display and keeps the calendar in the same part.
mkdir -p "$WORK/cli"
"$CLI" make --config "$WORK/cli/config.ini" --out "$WORK/cli/made.bmp" >/dev/null ||
    fail "orvanel-cli make failed"
made_y=$(sed -n 's/^y=//p' "$WORK/cli/config.ini")
[ "$made_y" = 795 ] || fail "make stored pos/y '$made_y', expected 795"
check_calendar_shown "$WORK/cli/made.bmp" "$WORK/cli/config.ini" make
echo "PASS: the whole calendar lies in the part a 1920 x 1080 screen shows"
