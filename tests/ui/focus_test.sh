#!/usr/bin/env bash
# The main window's look follows the focus, under a window manager and beside
# another program: at start-up it takes the focus and looks active,
# and when the option window closes the main window has the focus again, lit
# and answering the pointer without a click.
#   focus_test.sh path/to/quaveron
set -euo pipefail

program=$(realpath "${1:?usage: focus_test.sh path/to/quaveron}")
skin=$(realpath "$(dirname "$0")/../../skin")
command -v xlogo >/dev/null || { echo "SKIP: xlogo is not installed"; exit 77; }
source "$(dirname "$0")/x_session.sh"
start_display
# Another program, which the window manager may give the focus to; it ends
# with the display. Shown before the window manager starts, which takes it
# over: one mapped while the manager is still starting may stay unmapped.
xlogo -geometry 100x100+10+10 >"$work/xlogo.log" 2>&1 &
other=$(find_window xlogo) || fail "xlogo did not appear: $other $(cat "$work/xlogo.log")"
start_window_manager

# What the title strip and the about entry look like, lit and dimmed.
convert "$skin/main.gif" -crop 280x30+0+0 +repage "$work/lit.png"
convert "$skin/Main_NF.gif" +repage "$work/dimmed.png"
convert "$skin/Menu_C.gif" -crop 75x17+0+19 +repage "$work/about-lit.png"

mkdir "$work/mp3"
(cd "$work/mp3" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!
window=$(find_window Quaveron) || fail "the main window did not appear: $window"

# Whether the screen at (x, y) of the main window shows the picture.
shows() {
  local size
  size=$(identify -format '%wx%h' "$work/$1.png")
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "$size+$((X + $2))+$((Y + $3))" +repage "$work/screen.png"
  [ "$(compare -metric AE "$work/$1.png" "$work/screen.png" null: 2>&1 || true)" = 0 ]
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$window" ]; }
looks_as_focused() { if has_focus; then shows lit 0 0; else shows dimmed 0 0; fi; }

# A program just started is where the keys go: the main window asks for the
# focus and gets it, lit, beside the other program.
wait_until has_focus || fail "at start-up the focus stays on $(xdotool getwindowfocus), not on the main window $window"
wait_until looks_as_focused ||
  fail "at start-up the title strip is $(shows lit 0 0 && echo lit || echo not lit) while the focus is $(has_focus && echo on || echo not on) the window"
import -window root "$work/start-up.png"

click_at "$window" 60 60  # the panel: activates the window and does nothing else
wait_until shows lit 0 0 || fail "the title strip is not lit after a click on the window"
click_at "$window" 220 48  # option
option=$(find_window "Quaveron option") || fail "the option window did not appear: $option"
click_at "$option" 400 372  # the close arrow
wait_until has_focus || fail "the focus went to $(xdotool getwindowfocus) after the option window closed, not to $window"
wait_until shows lit 0 0 || fail "the title strip stays dimmed after the option window closed"
xdotool mousemove --window "$window" 220 67  # over the about entry, no click
wait_until shows about-lit 184 59 || fail "the about entry does not light under the pointer"
echo "PASS: the title follows the focus; the main window is active again after the option window"
