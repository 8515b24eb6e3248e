# A PulseAudio server of the caller's own that plays into a sink making no
# sound, for the tests and benchmarks of the sound cues. Sourced.

# Starts the server with its socket under the runtime folder $2 (made, mode
# 700, and exported as XDG_RUNTIME_DIR) and its home and log under $1; sets
# pulse_pid, which the caller kills when done. Returns 1, the log on standard
# output, when the server did not start.
start_silent_pulse() {
  local work=$1
  export XDG_RUNTIME_DIR=$2
  mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$work/home"
  HOME="$work/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --load=module-null-sink --load="module-native-protocol-unix auth-anonymous=1" \
    >"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && return 0; sleep 0.05; done
  cat "$work/pulse.log"
  return 1
}
