#!/usr/bin/env bash
# Plays the real cues twice: into a PulseAudio sink that makes no sound, and
# with no audio server at all.
#   sound_test.sh path/to/sound_tests
set -euo pipefail
tests=$(realpath "$1")
command -v pulseaudio >/dev/null || { echo "SKIP: pulseaudio is not installed"; exit 77; }

work=$(mktemp -d /tmp/quaveron-sound-XXXXXX)
pulse_pid=
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# No server: the cues must stay silent and never block.
XDG_RUNTIME_DIR="$work/none" PULSE_SERVER="unix:$work/none/socket" "$tests" --no-device

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --load=module-null-sink --load="module-native-protocol-unix auth-anonymous=1" \
  >"$work/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 100); do [ -S "$work/runtime/pulse/native" ] && break; sleep 0.05; done
[ -S "$work/runtime/pulse/native" ] || { echo "FAIL: PulseAudio did not start"; cat "$work/pulse.log"; exit 1; }
"$tests"
