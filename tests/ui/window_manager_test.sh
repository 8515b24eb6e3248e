#!/usr/bin/env bash
# The main window under a real window manager: it stays off the taskbar, and
# a drag by its title strip moves it with the pointer while the title stays
# lit (the window manager takes the move; the window must not dim meanwhile).
#   window_manager_test.sh path/to/quaveron
set -euo pipefail

program=$(realpath "${1:?usage: window_manager_test.sh path/to/quaveron}")
skin=$(realpath "$(dirname "$0")/../../skin")
source "$(dirname "$0")/x_session.sh"
start_display
start_window_manager
# The title strip as the skin draws it lit.
convert "$skin/main.gif" -crop 280x30+0+0 +repage "$work/lit.png"

start_managed_program "$program"

xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the main window would show on the taskbar"

lit() {  # whether the window's title strip on the screen now is lit; kept as NAME.png
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "280x30+$X+$Y" +repage "$work/$1.png"
  [ "$(compare -metric AE "$work/lit.png" "$work/$1.png" null: 2>&1 || true)" = 0 ]
}
click_at "$window" 150 15  # activate it first: the title is lit from then on
# Lit once the program has taken the click, and with it the window manager's
# placement, whose events came before.
wait_until lit rest || fail "the title strip is not lit after a click on it"
eval "$(xdotool getwindowgeometry --shell "$window")"
before_x=$X before_y=$Y

at_target() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$X" = $((before_x + 100)) ] && [ "$Y" = $((before_y + 50)) ]
}

# When start-up does not let the window manager finish, the program takes
# the window to stand at 0,0 and the drag jumps by the window's position.
xdotool mousedown 1  # the pointer is still on the title strip
for _ in 1 2 3 4 5; do xdotool mousemove_relative 20 10; done
wait_until at_target ||
  fail "the window moved from $before_x,$before_y to $X,$Y, not by 100,50 with the pointer"
# Dimming is something that must not happen: watch the strip for a while
# with the button still down.
for sample in 1 2 3 4 5; do
  lit "dragging$sample" || fail "the title strip changed during the drag: it dimmed"
  sleep 0.05
done
xdotool mouseup 1
wait_until lit after || fail "the title strip is not lit after the drag"
at_target || fail "the window moved on after the drag, to $X,$Y"

# The option window, dragged by its title strip the moment it has opened,
# time and again: it follows the pointer's travel alone, whenever the window
# manager's placement of it comes back to the program.
option_at() {
  eval "$(xdotool getwindowgeometry --shell "$option")"
  [ "$X" = "$1" ] && [ "$Y" = "$2" ]
}
for opening in 1 2 3 4 5 6; do
  click_at "$window" 220 48  # option
  option=$(find_window "Quaveron option")
  eval "$(xdotool getwindowgeometry --shell "$option")"
  start_x=$X start_y=$Y
  xdotool mousemove --window "$option" 230 20 mousedown 1
  # As a hand moves: some of the travel comes after the window manager took over.
  for _ in 1 2 3 4 5; do xdotool mousemove_relative 10 6; sleep 0.05; done
  wait_until option_at $((start_x + 50)) $((start_y + 30)) ||
    fail "opening $opening: the option window went from $start_x,$start_y to $X,$Y, not by 50,30 with the pointer"
  import -window root "$work/option-dragged-$opening.png"
  xdotool mouseup 1
  click_at "$option" 400 372  # the close arrow
  wait_until eval '! xdotool search --onlyvisible --name "^Quaveron option\$" >/dev/null 2>&1' ||
    fail "opening $opening: the option window did not close"
done
echo "PASS: off the taskbar; dragged by 100,50 under a window manager with the title lit; the option window dragged at once after each of six openings"
