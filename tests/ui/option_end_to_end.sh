#!/usr/bin/env bash
# The option window driven as a user would, on the program's own X server:
# open it from the menu, turn on "search subdirectory", choose the CSV
# layout, open a subfolder as the MP3 folder, close it with the arrow and
# press go. The list must be the one the headless command writes for the
# same folders and options.
set -euo pipefail

program=$(realpath "${1:?usage: option_end_to_end.sh quaveron quaveron-list}")
headless=$(realpath "${2:?usage: option_end_to_end.sh quaveron quaveron-list}")
source "$(dirname "$0")/x_session.sh"

# Tagged files in the subfolder and one folder further down (found only with
# the subdirectory option), an untagged one, and a decoy beside the subfolder.
start="$work/start"
album="$start/album"
mkdir -p "$album/disc2" "$work/reference"
tagged "$album/b.mp3" 300 "Blue Train" "Some Artist" Album 1999
tagged "$album/disc2/c.mp3" 300 "Deep Cut" "Other Artist" Album 1999
head -c 500 /dev/zero > "$album/a.mp3"
tagged "$start/decoy.mp3" 300 "Not Wanted" "Nobody" Album 1999
start_display

(cd "$start" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!

main=$(find_window Quaveron)
click_at "$main" 200 45                # the option entry
option=$(find_window "Quaveron option")
click_at "$option" 100 290             # search subdirectory
click_at "$option" 83 335              # layout 4, left of its lit line
# The MP3 folder list: focus it, go to its last line (the only subfolder) and open it.
click_at "$option" 100 100
xdotool key End Return
click_at "$option" 400 372             # the close arrow
option_shown() { xdotool search --onlyvisible --name '^Quaveron option$' >/dev/null 2>&1; }
wait_until eval '! option_shown' || fail "the option window is still shown after the close arrow"

click_at "$main" 140 120               # go
# The list is written beside and renamed into place: once there, it is whole.
wait_until test -s "$start/mp3.csv" ||
  fail "no mp3.csv in the list folder: $(ls "$start"; cat "$work/program.log")"

"$headless" -q -r -l 4 -o "$work/reference" "$album"
cmp "$start/mp3.csv" "$work/reference/mp3.csv" ||
  fail "mp3.csv differs from quaveron-list's: $(diff <(tr -d '\r' <"$start/mp3.csv") <(tr -d '\r' <"$work/reference/mp3.csv"))"
grep -q 'Deep Cut' "$start/mp3.csv" || fail "the folder below the MP3 folder was not searched"

kill "$program_pid"
program_pid=
echo "PASS: option window set folder, subdirectory search and layout 4; mp3.csv as quaveron-list writes it"
