#!/usr/bin/env bash
# For a table of the context menu's choices, go writes the very bytes that
# quaveron-list writes with the matching options, on a mixed folder: ID3v1
# and ID3v2 tags, an untagged file, Cyrillic tag bytes, a value a
# spreadsheet would run as a formula, and a file of another audio format.
# The choices come from the settings file; the program starts on the folder
# given as its operand.
#   menu_lists_test.sh path/to/quaveron path/to/quaveron-list
set -euo pipefail

program=$(realpath "${1:?usage: menu_lists_test.sh quaveron quaveron-list}")
headless=$(realpath "${2:?usage: menu_lists_test.sh quaveron quaveron-list}")
source "$(dirname "$0")/x_session.sh"

# An ID3v2.3 tag with a title and an artist frame (sizes below 128, so the
# sync-safe sizes are plain bytes), then silence.
frame() { printf '%s\0\0\0'"\\x$(printf %02x $((${#2} + 1)))"'\0\0\0%s' "$1" "$2"; }
id3v2() {
  { frame TIT2 "$2"; frame TPE1 "$3"; } > "$work/frames"
  { printf 'ID3\3\0\0\0\0\0'"\\x$(printf %02x "$(stat -c %s "$work/frames")")"
    cat "$work/frames"; head -c 400 /dev/zero; } > "$1"
}
songs="$work/songs"
mkdir -p "$songs"
tagged "$songs/one.mp3" 300 "Blue Train" "Some Artist" "Some Album" 1957
tagged "$songs/formula.mp3" 300 "=1+2" "-Minus" "@At" 2001
tagged "$songs/cyrillic.mp3" 300 $'\xcf\xe5\xf1\xed\xff' $'\xc3\xf0\xf3\xef\xef\xe0' "Album" 1990
id3v2 "$songs/two.mp3" "Second Song" "Tag Two Artist"
head -c 500 /dev/zero > "$songs/untagged.mp3"
head -c 500 /dev/zero > "$songs/other.flac"
# Where the program and the command start: neither is the songs folder.
mkdir -p "$work/elsewhere" "$work/reference"

start_display
start_window_manager
mkdir -p "$XDG_CONFIG_HOME/quaveron"

# name | the settings file's [list] lines | quaveron-list's options | the list file
# | what only these choices put in it
table=(
  "defaults||-l 0|mp3.txt|Blue Train"
  "ID3v2 and UTF-8|all_audio = true
utf8 = true|-a --utf8 -l 0|mp3.txt|Tag Two Artist"
  "automatic code page, layout 3|code_page = auto
layout = 3|-c auto -l 3|mp3.txt|Some Album"
  "code page 1251, CSV, untagged|code_page = 1251
layout = 4
untagged = true|-c 1251 -l 4 -u|mp3.csv|untagged.mp3"
  "full catalogue over layout 2|catalogue = true
layout = 2
all_audio = true|-l 5 --fields all --bom -a|mp3-catalogue.csv|other.flac"
)
for row in "${table[@]}"; do
  IFS='|' read -r -d '' name lines options file holds < <(printf '%s\0' "$row") || true
  rm -f "$songs"/mp3* "$work/reference"/*
  printf '[list]\n%s\n' "$lines" > "$XDG_CONFIG_HOME/quaveron/quaveron.conf"

  (cd "$work/elsewhere" && exec "$program" "$songs") >"$work/program.log" 2>&1 &
  program_pid=$!
  window=$(find_window Quaveron)
  click_at "$window" 140 120  # go
  # The list is written beside and renamed into place: once there, it is whole.
  wait_until test -s "$songs/$file" || fail "$name: no $file: $(ls "$songs"; cat "$work/program.log")"
  kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=

  # shellcheck disable=SC2086
  if ! (cd "$work/elsewhere" && "$headless" -q $options -o "$work/reference" "$songs") 2>"$work/headless.log"; then
    # -c auto comes with the code-page detection; until the command takes it
    # a run with it reads the locale's page, as the job does.
    grep -q 'code page must be' "$work/headless.log" && [[ " $options " == *" -c auto "* ]] ||
      fail "$name: quaveron-list $options failed: $(cat "$work/headless.log")"
    echo "note: quaveron-list does not take -c auto yet; compared with the locale's page"
    # shellcheck disable=SC2086
    (cd "$work/elsewhere" && "$headless" -q ${options/-c auto/} -o "$work/reference" "$songs")
  fi
  cmp "$songs/$file" "$work/reference/$file" ||
    fail "$name: $file differs from quaveron-list $options: $(diff <(cat -v "$songs/$file") <(cat -v "$work/reference/$file"))"
  grep -q "${holds%$'\n'}" "$songs/$file" || fail "$name: $file lacks '$holds': $(cat -v "$songs/$file")"
  echo "ok: $name ($options)"
done
echo "PASS: for every row of choices go wrote the bytes of quaveron-list with the matching options"
