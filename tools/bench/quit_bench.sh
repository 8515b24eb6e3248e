#!/usr/bin/env bash
# How long quitting takes: from the click on the quit entry until the main
# window has vanished, and from then until the process has ended; with no
# audio server and with a PulseAudio server that plays into a silent sink.
# Figures, not a test.
#   tools/bench/quit_bench.sh [path/to/quaveron] [runs per setup, 5]
set -euo pipefail

program=$(realpath "${1:-build/quaveron}")
runs=${2:-5}
source "$(dirname "$0")/../../tests/ui/x_session.sh"
start_display
pulse_pid=
trap '[ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null; cleanup' EXIT

now_ms() { date +%s%3N; }

# Prints "vanished ended" in milliseconds after the click, for one run.
one_quit() {
  mkdir -p "$work/mp3"
  (cd "$work/mp3" && exec "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
  local window
  window=$(find_window Quaveron)
  sleep 1
  xdotool mousemove --window "$window" 220 86
  sleep 0.2
  local click vanished
  click=$(now_ms)
  xdotool click 1
  while xdotool search --onlyvisible --name '^Quaveron$' >/dev/null 2>&1; do :; done
  vanished=$(now_ms)
  wait "$program_pid" || true
  program_pid=
  echo "$((vanished - click)) $(($(now_ms) - vanished))"
}

# Median of the runs, as "vanished after N ms, ended N ms later".
measure() {
  local all=() i
  for ((i = 0; i < runs; i++)); do all+=("$(one_quit)"); done
  printf '%s\n' "${all[@]}" | sort -n -k2 | sed -n "$(((runs + 1) / 2))p" |
    { read -r v e; printf '%-28s window vanished %4d ms after the click, process ended %4d ms later\n' "$1" "$v" "$e"; }
}

measure "no audio server:"

command -v pulseaudio >/dev/null || { echo "(pulseaudio is not installed: no figures with a server)"; exit 0; }
source "$(dirname "$0")/../../tests/ui/silent_pulse.sh"
start_silent_pulse "$work" "$XDG_RUNTIME_DIR" || { echo "PulseAudio did not start"; exit 1; }
measure "PulseAudio, silent sink:"
