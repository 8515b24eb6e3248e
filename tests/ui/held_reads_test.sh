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

# System call numbers of read, readv, pread64, preadv and preadv2.
case "$(uname -m)" in
  x86_64) read_calls=' 0 19 17 295 327 ' ;;
  aarch64) read_calls=' 63 65 67 69 286 ' ;;
  *) echo "SKIP: the read system calls of $(uname -m) are not known here"; exit 77 ;;
esac
# Whether a thread of the program sits in a read of a file on the share (the
# share holds every read until let go).
read_held() {
  local task call fd
  for task in /proc/"$program_pid"/task/*; do
    read -r call fd _ <"$task/syscall" 2>/dev/null || continue
    [[ "$read_calls" == *" $call "* && "$fd" == 0x* ]] || continue
    [[ "$(readlink "/proc/$program_pid/fd/$((fd))" 2>/dev/null)" == "$work/share/"* ]] && return 0
  done
  return 1
}
# The share takes no list: the list goes to the scratch folder above it,
# chosen in the option window (else the run would stop before the search).
click_at "$window" 220 48  # option
option=$(find_window "Quaveron option")
click_at "$option" 300 97  # the list folder list's first line, "/"
xdotool key Down Down Return  # down to the scratch folder, opened
sleep 0.5
click_at "$option" 400 372  # the close arrow
wait_until eval '! xdotool search --onlyvisible --name "^Quaveron option\$" >/dev/null 2>&1' ||
  fail "the option window did not close"
click_at "$window" 140 120  # go
# The lines before the probe are typed, then the probe's read hangs.
wait_until read_held || fail "no read of the share was held 20 s after go: $(cat "$work/program.log")"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the run: $(cat "$work/program.log")"

# The menu as the screen shows it now, in $work/NAME.png. While the job runs
# the option entry stays dark; while it waits on a read the quit entry lights:
# the pointer is followed and the window repainted.
menu() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "75x55+$((X + 184))+$((Y + 40))" +repage "$work/$1.png"
}
same() { cmp -s "$work/$1.png" "$work/$2.png"; }
# The last line typed reaches the screen with the next composition: the menu
# with nothing lit is taken once two looks in a row agree. The pointer is on
# go, off the menu.
menu away
settled() { mv "$work/away.png" "$work/before.png"; menu away; same before away; }
wait_until settled || fail "the menu kept changing while the read hangs"
xdotool mousemove --window "$window" 220 86  # on the quit entry
wait_until eval 'menu on-quit; ! same away on-quit' || fail "the quit entry did not light while the read hangs"
# One composition reads the pointer once, so the first look without the quit
# entry lit is the one with the pointer on the option entry.
xdotool mousemove --window "$window" 220 48
wait_until eval 'menu on-option; ! same on-quit on-option' ||
  fail "the quit entry stayed lit with the pointer on the option entry"
same away on-option || fail "the option entry lit: the run is not waiting on the share"

click_at "$window" 220 86  # quit
for _ in $(seq 30); do
  [ -z "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null)" ] ||
  fail "a window is still shown 3 s after quit"

kill -USR1 "$fs_pid"  # the share answers again
expect_program_end "once the reads were let go"
echo "PASS: the window answered while a read hung, quit hid it, the program ended once the read returned"
