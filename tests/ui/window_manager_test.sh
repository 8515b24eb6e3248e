#!/usr/bin/env bash
# The main window under a real window manager: it stays off the taskbar, and
# a drag by its title strip moves it with the pointer while the title stays
# lit (the window manager takes the move; the window must not dim meanwhile).
#   window_manager_test.sh path/to/quaveron
set -euo pipefail

program=$(realpath "${1:?usage: window_manager_test.sh path/to/quaveron}")
source "$(dirname "$0")/x_session.sh"
start_display
start_window_manager

mkdir "$work/mp3"
(cd "$work/mp3" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!
window=$(find_window Quaveron)
sleep 0.5

xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the main window would show on the taskbar"

title() {  # the window's title strip as it is on the screen now
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "280x30+$X+$Y" +repage "$work/$1.png"
}
click_at "$window" 150 15  # activate it first: the title is lit from then on
eval "$(xdotool getwindowgeometry --shell "$window")"
before_x=$X before_y=$Y
title rest

xdotool mousemove --window "$window" 150 15
sleep 0.2
xdotool mousedown 1
for _ in 1 2 3 4 5; do xdotool mousemove_relative 20 10; sleep 0.1; done
sleep 0.3
title dragging
xdotool mouseup 1
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" = $((before_x + 100)) ] && [ "$Y" = $((before_y + 50)) ] ||
  fail "the window moved from $before_x,$before_y to $X,$Y, not by 100,50 with the pointer"
differ=$(compare -metric AE "$work/rest.png" "$work/dragging.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the title strip changed during the drag ($differ pixels): it dimmed"
title after
differ=$(compare -metric AE "$work/rest.png" "$work/after.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the title strip is not lit after the drag ($differ pixels differ)"
echo "PASS: off the taskbar; dragged by 100,50 under a window manager with the title lit"
