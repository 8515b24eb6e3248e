#!/usr/bin/env bash
# A mount that never answers (a network share whose server is gone) must not
# hold the program: with one mounted, the volumes are listed without it, the
# main window appears and the option window's drive list drops down.
#   stale_mount_test.sh path/to/quaveron path/to/silent_fs path/to/stale_volume_tests
set -euo pipefail

source "$(dirname "$0")/private_mounts.sh"
enter_private_mounts "$0" "$@"

program=$(realpath "$1") silent_fs=$(realpath "$2") volume_tests=$(realpath "$3")
source "$(dirname "$0")/x_session.sh"
mkdir "$work/stale" "$work/mp3"

"$silent_fs" -f -s "$work/stale" >"$work/fs.log" 2>&1 &
fs_pid=$!
disown "$fs_pid"
# Gone before the scratch folder is removed: removing it would ask the mount.
trap 'kill -9 "$fs_pid" 2>/dev/null || true; umount -l "$work/stale" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do grep -q " $work/stale fuse" /proc/self/mounts && break; sleep 0.05; done
grep -q " $work/stale fuse" /proc/self/mounts || fail "the silent file system did not mount: $(cat "$work/fs.log")"
if (timeout -s KILL 2 stat -f "$work/stale") >/dev/null 2>&1; then fail "the silent file system answered"; fi

STALE_MOUNT="$work/stale" "$volume_tests"

start_display
(cd "$work/mp3" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!
window=$(find_window Quaveron) || fail "the main window did not appear: $window"
click_at "$window" 220 48  # option
option=$(find_window "Quaveron option") || fail "the option window did not appear: $option"

windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | sort; }
before=$(windows)
click_at "$option" 100 200  # the MP3 drive list, left of its masked button
opened=$(comm -13 <(echo "$before") <(windows))
[ -n "$opened" ] || fail "the drive list did not drop down"
echo "PASS: volumes listed without the silent mount; window shown; drive list dropped down"
