#!/usr/bin/env bash
# GNOME's real shell (gnome-shell --headless on Wayland) with two virtual
# monitors, 1920 x 1080 and 1280 x 1024 to its right, and GNOME's own
# settings (dconf): `orvanel-cli make --set` with one wallpaper for all
# monitors, then one for each (spanned, with the user's fit on record), then
# one for all again (the user's fit back); screenshots show each monitor
# what it should. Then the user's own "spanned" with one picture: the shell
# stretches it to the monitors' box, as Orvanel counts with it. The top bar
# and a notification cover the first 64 rows of the left monitor, which are
# left out of the comparison.
#
# usage: e2e_desktop_gnome.sh ORVANEL_CLI
source "$(dirname "$0")/e2e_desktop_lib.sh"
need gnome-shell gnome-screenshot gsettings gdbus dbus-daemon convert compare

# The shell's background code needs a system bus; a private one will do.
cat >"$WORK/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$WORK/system_bus</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
    <allow own="*"/><allow user="*"/>
  </policy>
</busconfig>
CONF
PIDS+=("$(dbus-daemon --config-file="$WORK/system.conf" --fork --print-pid=1)")
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$WORK/system_bus
start_session_bus
gnome-shell --headless --wayland --no-x11 --virtual-monitor 1920x1080 \
    --virtual-monitor 1280x1024 >"$WORK/shell.log" 2>&1 &
PIDS+=($!)
wait_for "the shell's Wayland socket" 60 test -S "$XDG_RUNTIME_DIR/wayland-0"
export WAYLAND_DISPLAY=wayland-0 XDG_CURRENT_DESKTOP=GNOME
wait_for "the shell on the bus" 60 gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
    -m org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive
# The shell starts in its overview; the desktop shows once it is left
# (asked again until the start-up is over and it stays left).
leave_overview() {
    gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
        -m org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' &&
        sleep 1 &&
        [ "$(gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
            -m org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive)" = "(<false>,)" ]
}
wait_for "the overview to close" 60 leave_overview
shot() {
    gnome-screenshot -f "$1" 2>/dev/null
}
schema=org.gnome.desktop.background

# shows_both WHAT LEFT RIGHT: the left monitor (below the bar) shows LEFT,
# the right one RIGHT (pictures of the monitors' sizes).
shows_both() {
    below 64 "$2" "$WORK/left-below.png"
    shows "$1, left monitor" shot 0 64 1920 1016 "$WORK/left-below.png"
    shows "$1, right monitor" shot 1920 0 1280 1024 "$3"
}

spanning_desktop_course $schema
made=$MADE

# The user's own "spanned": the picture stretched to the 3200 x 1080 box.
gsettings set $schema picture-options spanned
convert "$made" -resize 3200x1080\! "$WORK/box.png"
crop "$WORK/box.png" 0 0 1920 1080 "$WORK/left.png"
crop "$WORK/box.png" 1920 0 1280 1024 "$WORK/right.png"
shows_both "spanned" "$WORK/left.png" "$WORK/right.png"
# Fitted into the box instead (MATE's way), the left monitor would differ.
convert "$made" -resize 3200x1080 -background black -gravity center -extent 3200x1080 \
    "$WORK/fitted.png"
crop "$WORK/fitted.png" 0 64 1920 1016 "$WORK/left-fitted.png"
differs "spanned as fitted" "$WORK/shot.png" 0 64 1920 1016 "$WORK/left-fitted.png"
[ -f "$WORK/walls/notes.txt" ] || fail "a file of the user's was deleted"
echo "PASS: GNOME shows each monitor its part, one wallpaper or one each; its zoom comes back; spanned stretches"
