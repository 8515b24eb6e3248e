#!/usr/bin/env bash
# A share whose reads hang must not hold the window: with the MP3 folder on a
# mount whose reads wait until released, a run leaves the window handling the
# pointer and repainting (the quit entry lights), quit hides the windows at
# once, and the program ends as soon as the reads are let go.
#   held_reads_test.sh path/to/quaveron path/to/latency_fs
set -euo pipefail

[ -e /dev/fuse ] || { echo "SKIP: /dev/fuse is missing"; exit 77; }
program=$(realpath "$1") latency_fs=$(realpath "$2")
source "$(dirname "$0")/x_session.sh"
mkdir "$work/songs" "$work/share"
tagged "$work/songs/held.mp3" 400 "Held" "Nobody" "Nowhere" 2001

setsid "$latency_fs" "$work/songs" "$work/share" --hold-reads -f -o ro >"$work/fs.log" 2>&1 &
fs_pid=$!
# Gone before the scratch folder is removed: removing it would ask the mount.
trap 'kill -USR1 "$fs_pid" 2>/dev/null || true; kill "$fs_pid" 2>/dev/null || true
      umount -l "$work/share" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do grep -q " $work/share fuse" /proc/self/mounts && break; sleep 0.05; done
grep -q " $work/share fuse" /proc/self/mounts || fail "the held-reads file system did not mount: $(cat "$work/fs.log")"

start_display
(cd "$work/share" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!
window=$(find_window Quaveron)
click_at "$window" 140 120  # go
sleep 6  # the first lines are typed, then the probe's read hangs on the share
kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the run: $(cat "$work/program.log")"

# The menu as the screen shows it with the pointer at (x, y). While the job
# runs the option entry stays dark; while it waits on a read the quit entry
# lights: the pointer is followed and the window repainted.
menu() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "75x55+$((X + 184))+$((Y + 40))" +repage "$work/$3.png"
}
menu 30 120 away
menu 220 48 on-option
menu 220 86 on-quit
menu 30 120 away-again
cmp -s "$work/away.png" "$work/on-option.png" || fail "the option entry lit: the run is not waiting on the share"
cmp -s "$work/away.png" "$work/on-quit.png" && fail "the quit entry did not light while the read hangs"
cmp -s "$work/away.png" "$work/away-again.png" || fail "the quit entry stayed lit with the pointer away"

xdotool mousemove --window "$window" 220 86
sleep 0.3
xdotool click 1
for _ in $(seq 30); do
  [ -z "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null)" ] ||
  fail "a window is still shown 3 s after quit"

kill -USR1 "$fs_pid"  # the share answers again
expect_program_end "once the reads were let go"
echo "PASS: the window answered while a read hung, quit hid it, the program ended once the read returned"
