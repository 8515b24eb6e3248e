#!/usr/bin/env bash
# Runs the desktop program on its own X server: points at the go button,
# clicks, waits for the list file, then quits through the menu and expects
# the program to end with status 0.
set -euo pipefail

program=$(realpath "${1:?usage: end_to_end.sh path/to/quaveron}")
source "$(dirname "$0")/x_session.sh"

mp3="$work/mp3"
mkdir -p "$mp3"
tagged "$mp3/b.mp3" 400 "Blue Train" "Some Artist" "Some Album" 1957
head -c 500 /dev/zero > "$mp3/a.mp3"
echo "not a song" > "$mp3/notes.txt"
start_display

# A desktop that asks for a fractional factor, and for the toolkit's own
# per-screen one: the skin must still be 1:1, Qt scaling nothing.
(cd "$mp3" && QT_SCALE_FACTOR=1.5 QT_SCREEN_SCALE_FACTORS=2 exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!

window=$(find_window Quaveron)
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 280 ] && [ "$HEIGHT" = 140 ] || fail "main window is ${WIDTH}x$HEIGHT, not 280x140"
[ "$X" = $(((1024 - 280) / 2)) ] && [ "$Y" = $(((768 - 140) / 2)) ] || fail "main window at $X,$Y is not centred"
if command -v xprop >/dev/null; then
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the main window would show on the taskbar"
fi

click_at "$window" 140 120  # go
wait_until test -s "$mp3/mp3.txt" || fail "no mp3.txt after 20 s: $(cat "$work/program.log")"
grep -q 'Blue Train' "$mp3/mp3.txt" || fail "the tagged file is not in mp3.txt"
grep -q $'\r$' "$mp3/mp3.txt" || fail "mp3.txt lines do not end in CR LF"

# Quit: while the job still types, releases do nothing, so keep asking.
xdotool mousemove --window "$window" 220 86
for _ in $(seq 60); do
  kill -0 "$program_pid" 2>/dev/null || break
  xdotool click 1 2>/dev/null || true
  sleep 0.5
done
expect_program_end "after quit"
echo "PASS: list written, program quit with status 0"
