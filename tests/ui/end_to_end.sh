#!/usr/bin/env bash
# Runs the desktop program on its own X server: points at the go button,
# clicks, waits for the list file, then quits through the menu and expects
# the program to end with status 0.
set -euo pipefail

program=$(realpath "${1:?usage: end_to_end.sh path/to/quaveron}")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/quaveron-e2e-XXXXXX)
xvfb_pid= program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A tag is the last 128 bytes: "TAG", title, artist, album (30 each), year (4),
# comment (30), genre (1).
field() { printf '%-*s' "$2" "$1"; }
mp3="$work/mp3"
mkdir -p "$mp3"
{ head -c 400 /dev/zero; printf 'TAG'; field "Blue Train" 30; field "Some Artist" 30
  field "Some Album" 30; printf '1957'; field "" 30; printf '\x08'; } > "$mp3/b.mp3"
head -c 500 /dev/zero > "$mp3/a.mp3"
echo "not a song" > "$mp3/notes.txt"

# A display of our own, on whatever number is free.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# A desktop that asks for double-size pixels: the skin must still be 1:1.
(cd "$mp3" && QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2 exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Quaveron$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear: $(cat "$work/program.log")"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 280 ] && [ "$HEIGHT" = 140 ] || fail "main window is ${WIDTH}x$HEIGHT, not 280x140"
[ "$X" = $(((1024 - 280) / 2)) ] && [ "$Y" = $(((768 - 140) / 2)) ] || fail "main window at $X,$Y is not centred"
if command -v xprop >/dev/null; then
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the main window would show on the taskbar"
fi

# Go: the move records the pointer, the release acts on it.
xdotool mousemove --window "$window" 140 120
sleep 0.2
xdotool click 1
for _ in $(seq 200); do [ -s "$mp3/mp3.txt" ] && break; sleep 0.1; done
[ -s "$mp3/mp3.txt" ] || fail "no mp3.txt after 20 s: $(cat "$work/program.log")"
grep -q 'Blue Train' "$mp3/mp3.txt" || fail "the tagged file is not in mp3.txt"
grep -q $'\r$' "$mp3/mp3.txt" || fail "mp3.txt lines do not end in CR LF"

# Quit: while the job still types, releases do nothing, so keep asking.
xdotool mousemove --window "$window" 220 86
for _ in $(seq 60); do
  kill -0 "$program_pid" 2>/dev/null || break
  xdotool click 1 2>/dev/null || true
  sleep 0.5
done
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after quit"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
echo "PASS: list written, program quit with status 0"
