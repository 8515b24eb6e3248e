#!/usr/bin/env bash
# The windows on a dense screen, under a window manager. A desktop that asks
# for a whole factor (QT_SCALE_FACTOR, or Xft.dpi in the X resources) gets
# each skin pixel as a block of that many screen pixels a side, nothing
# blended, and clicks act where the regions show; a fractional factor is
# taken down to the whole one below it.
#   hidpi_test.sh path/to/quaveron
set -euo pipefail

program=$(realpath "${1:?usage: hidpi_test.sh path/to/quaveron}")
source "$(dirname "$0")/x_session.sh"
for tool in import compare convert xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
screen_w=3840 screen_h=2160
start_display "${screen_w}x$screen_h"
start_window_manager

# The main window as the screen shows it, in $work/NAME.png.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/$1.png"
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
# Whether the main window now shows the picture WANT.png; the shot is NAME.png.
shows() { shot "$1" && same "$work/$1.png" "$work/$2.png"; }

# Starts the program with the variables given (none: factor 1), the pointer
# away from where the window will stand so that nothing lights under it.
start() {
  xdotool mousemove 0 0
  start_managed_program "$program" "$@"
}
stop() {
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

# Where a window of w x h skin pixels must stand at factor n: n times as large
# and centred on the screen.
expect_geometry() {  # WINDOW N W H WHAT
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local w=$(($2 * $3)) h=$(($2 * $4))
  [ "$WIDTH" = "$w" ] && [ "$HEIGHT" = "$h" ] || fail "$5: the window is ${WIDTH}x$HEIGHT, not ${w}x$h"
  [ "$X" = $(((screen_w - w) / 2)) ] && [ "$Y" = $(((screen_h - h) / 2)) ] ||
    fail "$5: the ${w}x$h window stands at $X,$Y, not centred"
}

# Factor 1: the picture every other start is measured against, once the
# window has the focus (its title strip lit) and nothing changes any more.
start
expect_geometry "$window" 1 280 140 "no factor asked"
rest_settled() { shot a && sleep 0.3 && shot rest && same "$work/a.png" "$work/rest.png"; }
wait_until rest_settled || fail "the main window does not come to rest"
stop
convert "$work/rest.png" -sample 200% "$work/rest-x2.png"

# The desktop's factor: the same picture, every pixel doubled.
check_double() {  # WHAT VAR=VALUE...
  local what=$1
  shift
  start "$@"
  expect_geometry "$window" 2 280 140 "$what"
  wait_until shows "main-x2-${what// /-}" rest-x2 ||
    fail "$what: the window is not the factor-1 picture doubled ($(compare -metric AE "$work/main-x2-${what// /-}.png" "$work/rest-x2.png" null: 2>&1 || true) pixels differ)"
}

check_double "QT_SCALE_FACTOR 2" QT_SCALE_FACTOR=2
# The menu entries where they show at twice the size: option at 220,48 of the
# skin opens the option window (460 x 390 skin pixels), whose close arrow at
# 400,372 closes it; quit at 220,86 ends the program.
click_at "$window" 440 96
option=$(find_window "Quaveron option")
expect_geometry "$option" 2 460 390 "the option window at factor 2"
import -window root "$work/option-x2-screen.png"
click_at "$option" 800 744
wait_until eval '! xdotool search --onlyvisible --name "^Quaveron option\$" >/dev/null 2>&1' ||
  fail "the close arrow at twice its place did not close the option window"
click_at "$window" 440 172
expect_program_end "after quit at twice its place"

# A desktop that sets 192 dots per inch in the X resources, as xrdb does.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t192\n'
check_double "Xft.dpi 192"
stop
xprop -root -remove RESOURCE_MANAGER

# 1.5 would put half pixels on the screen: taken down to 1, the window is
# as without any factor.
start QT_SCALE_FACTOR=1.5
expect_geometry "$window" 1 280 140 "QT_SCALE_FACTOR 1.5"
wait_until shows main-1.5 rest || fail "QT_SCALE_FACTOR 1.5: the window is not the factor-1 picture"
stop
echo "PASS: factor 2 from QT_SCALE_FACTOR and from Xft.dpi 192 shows each skin pixel as 2x2 and takes the clicks where the regions show; 1.5 shows factor 1"
