#!/usr/bin/env bash
# The keyboard and the window manager's close, under a real window manager:
# Escape closes the about panel and the option window, Alt+F4 on the option
# window closes it like its arrow, and Alt+F4 on the main window quits.
#   keyboard_test.sh path/to/quaveron
set -euo pipefail

program=$(realpath "${1:?usage: keyboard_test.sh path/to/quaveron}")
skin=$(realpath "$(dirname "$0")/../../skin")
source "$(dirname "$0")/x_session.sh"
start_display
start_window_manager
# The panel left of the version, which the program draws over it.
convert "$skin/Copyrights.gif" -crop 200x71+0+0 +repage "$work/about.png"

start_managed_program "$program"

about_shown() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "200x71+$((X + 11))+$((Y + 31))" +repage "$work/panel.png"
  [ "$(compare -metric AE "$work/about.png" "$work/panel.png" null: 2>&1 || true)" = 0 ]
}
option_shown() { xdotool search --onlyvisible --name "^Quaveron option\$" >/dev/null 2>&1; }

click_at "$window" 220 67  # about
wait_until about_shown || fail "the about panel did not show"
import -window root "$work/about-up.png"
xdotool key Escape
wait_until eval '! about_shown' || fail "Escape left the about panel up"

for way in Escape alt+F4; do
  click_at "$window" 220 48  # option
  option=$(find_window "Quaveron option")
  wait_until eval '[ "$(xdotool getwindowfocus)" = "$option" ]' || fail "the option window did not take the focus"
  xdotool key "$way"
  wait_until eval '! option_shown' || fail "$way left the option window open"
  kill -0 "$program_pid" 2>/dev/null || fail "$way on the option window ended the program"
done

wait_until eval '[ "$(xdotool getwindowfocus)" = "$window" ]' || fail "the main window did not get the focus back"
xdotool key alt+F4  # the window manager's close, on the main window
expect_program_end "after Alt+F4 on the main window"
echo "PASS: Escape closed the about panel and the option window, Alt+F4 the option window, Alt+F4 on the main window quit"
