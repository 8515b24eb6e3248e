#!/usr/bin/env bash
# Folder lists on shares: a mount that never answers, a share that answers
# slowly and one that refuses to list a folder. Mounts them in a mount
# namespace of the test's own and runs the interface tests that need them.
#   share_folders_test.sh path/to/quaveron_ui_tests path/to/silent_fs path/to/latency_fs
set -euo pipefail

source "$(dirname "$0")/private_mounts.sh"
enter_private_mounts "$0" "$@"

ui_tests=$(realpath "$1") silent_fs=$(realpath "$2") latency_fs=$(realpath "$3")
work=$(mktemp -d /tmp/quaveron-shares-XXXXXX)
fs_pids=()
cleanup() {
  # Gone before the scratch folder is removed: removing it would ask the mounts.
  for pid in "${fs_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for mount in stale slow share; do umount -l "$work/$mount" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
mounted() {
  for _ in $(seq 100); do grep -q " $1 fuse" /proc/self/mounts && return 0; sleep 0.05; done
  fail "$1 did not mount: $(cat "$work/fs.log")"
}

mkdir -p "$work/stale" "$work/slow" "$work/share" "$work/songs/alpha" "$work/songs/Beta" \
  "$work/songs/.hidden" "$work/songs/locked"
touch "$work/songs/a.mp3"
"$silent_fs" -f -s "$work/stale" >>"$work/fs.log" 2>&1 &
fs_pids+=($!)
# 0.4 s a request: longer than a list waits for an answer.
"$latency_fs" "$work/songs" "$work/slow" --delay-us 400000 -f -o ro >>"$work/fs.log" 2>&1 &
fs_pids+=($!)
"$latency_fs" "$work/songs" "$work/share" --deny locked -f -o ro >>"$work/fs.log" 2>&1 &
fs_pids+=($!)
for mount in stale slow share; do mounted "$work/$mount"; done

STALE_MOUNT="$work/stale" SLOW_SHARE="$work/slow" DENIED_FOLDER="$work/share/locked" \
  QT_QPA_PLATFORM=offscreen "$ui_tests" --gtest_filter='FolderAnswerTest.*' &
tests_pid=$!
# The thread still asking the silent mount keeps the ended program from going
# (a question the mount has taken waits uninterruptibly) until the mount's
# server goes: once only that thread is left, end the server.
while kill -0 "$tests_pid" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$tests_pid/stat" 2>/dev/null)" != Z ]; do
  sleep 0.1
done
kill -9 "${fs_pids[0]}" 2>/dev/null || true
status=0
wait "$tests_pid" || status=$?
exit "$status"
