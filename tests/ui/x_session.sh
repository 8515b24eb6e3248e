# Shared by the end-to-end scripts (sourced, not run): a scratch folder, an X
# server of our own, the program's process, and the steps a user takes.
#   work          scratch folder, removed at exit with the server and program
#                 (its screenshots copied to QUAVERON_SHOTS first, when set);
#                 the program's settings file is kept below it
#   fail MSG      prints FAIL and exits 1
#   tagged FILE PAD TITLE ARTIST ALBUM YEAR
#                 writes PAD zero bytes and an ID3v1 tag
#   start_display [WxH]
#                 starts Xvfb on a free display (1024x768 unless given) and
#                 exports DISPLAY
#   start_window_manager
#                 starts openbox on it (skips the test without openbox)
#   find_window T prints the id of the visible window titled T
#   click_at W X Y moves to (X, Y) of window W, then clicks
#   expect_program_end WHEN
#                 fails unless the program ends within 5 s with status 0
#   wait_until CMD...  runs CMD until it succeeds, for at most 20 s

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/quaveron-e2e-XXXXXX)
# The program keeps its choices: each test keeps them in its own scratch
# folder, never in the user's, and starts from the defaults.
export XDG_CONFIG_HOME="$work/config"
xvfb_pid= program_pid= wm_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  # QUAVERON_SHOTS=DIR keeps the screenshots, to look at as the user saw it.
  if [ -n "${QUAVERON_SHOTS:-}" ]; then mkdir -p "$QUAVERON_SHOTS"; cp "$work"/*.png "$QUAVERON_SHOTS"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Bounded by the clock, not by a count of tries: a CMD that takes a while
# (a screen capture) must not stretch the bound.
wait_until() {
  local deadline=$((SECONDS + 20))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# A tag is the last 128 bytes: "TAG", title, artist, album (30 each), year (4),
# comment (30), genre (1).
field() { printf '%-*s' "$2" "$1"; }
tagged() {
  { head -c "$2" /dev/zero; printf 'TAG'; field "$3" 30; field "$4" 30; field "$5" 30
    printf '%s' "$6"; field "" 30; printf '\x0d'; } > "$1"
}

start_display() {
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_until test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

start_window_manager() {
  command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  # Ready once it has announced itself on the root window.
  wait_until eval "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

find_window() {
  local id=
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no window '$1': $(cat "$work/program.log" 2>/dev/null)"
}

# Starts the program $1 in the folder $work/mp3 (made when missing), with the
# variables VAR=VALUE that follow it set, its output in $work/program.log, and
# waits until the window manager manages its main window; sets program_pid
# and window.
start_managed_program() {
  mkdir -p "$work/mp3"
  (cd "$work/mp3" && exec env "${@:2}" "$1") >"$work/program.log" 2>&1 &
  program_pid=$!
  window=$(find_window Quaveron)
  # Managed: the window manager has framed it and set its state.
  wait_until eval 'xprop -id "$window" WM_STATE | grep -q Normal' || fail "openbox does not manage the window"
}

# The move records the pointer and the release acts on the recorded point.
# Each xdotool ends only once the server has done its request, and the
# program takes the events in the order the server sends them: the move
# arrives before the press, and no pause is needed between them.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3"
  xdotool click 1
}

expect_program_end() {
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end $1"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
}
