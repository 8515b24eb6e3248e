#!/usr/bin/env bash
# How long asking for a sound cue holds the caller: with no audio server and
# with a PulseAudio server that plays into a silent sink. Figures, not a test.
#   tools/bench/sound_bench.sh [path/to/sound_bench] [requests per setup, 5]
set -euo pipefail

bench=$(realpath "${1:-build/sound_bench}")
requests=${2:-5}
work=$(mktemp -d /tmp/quaveron-bench-sound-XXXXXX)
pulse_pid=
trap '[ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null; rm -rf "$work"' EXIT

echo "no audio server:"
XDG_RUNTIME_DIR="$work/none" PULSE_SERVER="unix:$work/none/socket" "$bench" "$requests"

command -v pulseaudio >/dev/null || { echo "(pulseaudio is not installed: no figures with a server)"; exit 0; }
source "$(dirname "$0")/../../tests/ui/silent_pulse.sh"
start_silent_pulse "$work" "$work/runtime" || { echo "PulseAudio did not start"; exit 1; }
echo "PulseAudio, silent sink:"
"$bench" "$requests"
