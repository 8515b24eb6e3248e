#!/usr/bin/env bash
# The drive list drops down where it stands, under a window manager, at each
# of several starts: never at the screen's corner, where the toolkit believes
# the option window to be until the window manager's placement reaches it.
#   drop_down_test.sh path/to/quaveron
set -euo pipefail

program=$(realpath "${1:?usage: drop_down_test.sh path/to/quaveron}")
source "$(dirname "$0")/x_session.sh"
start_display
start_window_manager
mkdir "$work/mp3"
for start in 1 2 3 4 5 6; do
  (cd "$work/mp3" && exec "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
  window=$(find_window Quaveron)
  click_at "$window" 220 48  # option, at once
  option=$(find_window "Quaveron option")
  eval "$(xdotool getwindowgeometry --shell "$option")"
  option_x=$X option_y=$Y
  before=$(xdotool search --onlyvisible --pid "$program_pid" | sort)
  click_at "$option" 100 200  # the MP3 drive list, left of its masked button
  opened=
  wait_until eval 'opened=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$program_pid" | sort)); [ -n "$opened" ]' ||
    fail "start $start: the drive list did not drop down"
  eval "$(xdotool getwindowgeometry --shell "$(echo "$opened" | head -n1)")"
  # Fusion drops the list over the control, whose corner is at 35,192.
  [ "$X" = $((option_x + 35)) ] && [ "$Y" = $((option_y + 192)) ] ||
    fail "start $start: the drop-down opened at $X,$Y, not at the drive list ($((option_x + 35)),$((option_y + 192)))"
  import -window root "$work/drop-down-$start.png"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
done
echo "PASS: the drive list dropped down where it stands at each of six starts"
