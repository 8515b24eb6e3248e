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

source "$(dirname "$0")/silent_pulse.sh"
start_silent_pulse "$work" "$work/runtime" || { echo "FAIL: PulseAudio did not start"; exit 1; }
"$tests"
