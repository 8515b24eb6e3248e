#!/usr/bin/env bash
# The main window's context menu under a real window manager: a right click
# anywhere opens it (and acts on no skin entry), the Menu key and Shift+F10
# open it, each entry toggles its choice in the settings file, the option
# window's toggles and layout are kept too, and every choice survives a
# restart. Then the settings files that cannot be read, taken or written,
# and a start folder that does not exist.
#   context_menu_test.sh path/to/quaveron
set -euo pipefail

program=$(realpath "${1:?usage: context_menu_test.sh path/to/quaveron}")
skin=$(realpath "$(dirname "$0")/../../skin")
source "$(dirname "$0")/x_session.sh"
command -v import >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }
start_display
start_window_manager
convert "$skin/Copyrights.gif" -crop 200x71+0+0 +repage "$work/about.png"

conf="$XDG_CONFIG_HOME/quaveron/quaveron.conf"
menu_shown() { xdotool search --onlyvisible --name '^Quaveron menu$' >/dev/null 2>&1; }
option_shown() { xdotool search --onlyvisible --name '^Quaveron option$' >/dev/null 2>&1; }
about_shown() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "200x71+$((X + 11))+$((Y + 31))" +repage "$work/panel.png"
  [ "$(compare -metric AE "$work/about.png" "$work/panel.png" null: 2>&1 || true)" = 0 ]
}
kept() { grep -qx "$1" "$conf" 2>/dev/null; }
# The lines the program itself wrote on standard error (the sound system may add its own).
own_lines() { grep -c '^quaveron:' "$work/program.log" || true; }

open_menu_by() {
  case "$1" in
    right-click) xdotool mousemove --window "$window" "$2" "$3" click 3 ;;
    *) wait_until eval '[ "$(xdotool getwindowfocus)" = "$window" ]' || fail "the main window lacks the focus"
       xdotool key "$1" ;;
  esac
  wait_until menu_shown || fail "$1 did not open the menu"
}
# Picks an entry by the keys given (its underlined letter, or a way through the submenu).
pick() {
  open_menu_by right-click 100 60
  xdotool key "$@"
  wait_until eval '! menu_shown' || fail "the menu stayed open after $*"
}

# A first start shows the defaults and writes nothing until a choice changes.
start_managed_program "$program"
[ ! -e "$conf" ] || fail "a first start wrote the settings file"

# A right click anywhere opens the menu, on the skin's entries and the go
# button too, where it acts on none of them.
for at in "140 10" "100 60" "220 48" "140 120"; do
  open_menu_by right-click $at
  [ "$at" = "100 60" ] && import -window root "$work/menu-open.png"
  xdotool key Escape
  wait_until eval '! menu_shown' || fail "Escape left the menu open"
done
! option_shown || fail "a right click on the option entry opened the option window"
[ ! -e "$work/mp3/mp3.txt" ] || fail "a right click on the go button made a list"
for key in Menu shift+F10; do
  open_menu_by "$key"
  xdotool key Escape
  wait_until eval '! menu_shown' || fail "Escape left the menu open"
done

# Each entry toggles its choice, and the file follows at once.
table=(
  "r|all_audio = true"
  "u|utf8 = true"
  "f|catalogue = true"
  "c a|code_page = auto"
  "c Down Down Down Down Down Down Down Down Return|code_page = 1251"
  "c l|code_page = locale"
  "r|all_audio = false"
  "c Down Down Down Down Down Down Down Down Down Return|code_page = 1252"
)
for row in "${table[@]}"; do
  keys=${row%%|*} want=${row#*|}
  # shellcheck disable=SC2086
  pick $keys
  wait_until kept "$want" || fail "after '$keys' the file lacks '$want': $(cat "$conf" 2>&1)"
done
open_menu_by right-click 100 60
xdotool key c
wait_until eval "xdotool search --onlyvisible --name '^Quaveron menu: Code page\$' >/dev/null 2>&1" ||
  fail "the code page submenu did not open"
import -window root "$work/submenu-open.png"
xdotool key Escape Escape
wait_until eval '! menu_shown' || fail "Escape left the menu open"

# The option window's toggles and layout are kept as they change.
click_at "$window" 220 48
option=$(find_window "Quaveron option")
click_at "$option" 100 290  # search subdirectory
click_at "$option" 100 270  # export only filename
click_at "$option" 83 335   # layout 4
for want in "subdirectories = true" "untagged = true" "layout = 4"; do
  wait_until kept "$want" || fail "the option window's change is not kept: $(cat "$conf")"
done
click_at "$option" 400 372
wait_until eval '! option_shown' || fail "the close arrow left the option window open"

# About and quit act as the skin's entries.
pick a
wait_until about_shown || fail "the menu's about did not show the about panel"
xdotool key Escape
wait_until eval '! about_shown' || fail "Escape left the about panel up"
cp "$conf" "$work/before-restart.conf"
pick q
expect_program_end "after the menu's quit"
cmp "$conf" "$work/before-restart.conf" || fail "quitting changed the settings file"
[ "$(own_lines)" = 0 ] || fail "the program complained: $(cat "$work/program.log")"

# After a restart every choice is as it was: flipping one changes that line alone.
start_managed_program "$program"
pick u
wait_until kept "utf8 = false" || fail "the UTF-8 choice was not read back: $(cat "$conf")"
diff <(grep -v '^utf8' "$work/before-restart.conf") <(grep -v '^utf8' "$conf") ||
  fail "a restart lost choices"
kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=

# A malformed file: the keys it gives well are taken, the defaults stand for
# the rest, one line on standard error, and the next change writes it whole.
printf '[list]\nall_audio = maybe\nutf8 = true\nsome words\n[other]\nlayout = 9\n[list]\nlayout = 3\ncode_page = 1251\n' > "$conf"
start_managed_program "$program"
[ "$(own_lines)" = 1 ] || fail "a malformed file should cost one line: $(cat "$work/program.log")"
grep -q 'line 2' "$work/program.log" || fail "the line at fault is not named: $(cat "$work/program.log")"
pick f
wait_until kept "catalogue = true" || fail "the change after a malformed file was not kept"
for want in "all_audio = false" "utf8 = true" "layout = 3" "code_page = 1251" "subdirectories = false"; do
  kept "$want" || fail "after a malformed file, '$want' is missing: $(cat "$conf")"
done
kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=

# A file that cannot be read (a folder in its place): one line, the defaults.
rm -f "$conf"; mkdir "$conf"
start_managed_program "$program"
[ "$(own_lines)" = 1 ] || fail "an unreadable file should cost one line: $(cat "$work/program.log")"
kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=

# A file that cannot be written (a plain file where its folder should be):
# the first failed change costs one line, the program goes on.
rm -rf "$XDG_CONFIG_HOME"; mkdir -p "$XDG_CONFIG_HOME"; echo > "$XDG_CONFIG_HOME/quaveron"
start_managed_program "$program"
pick r
pick u
wait_until eval '[ "$(own_lines)" = 1 ]' || fail "an unwritable file should cost one line: $(cat "$work/program.log")"
grep -q 'cannot keep' "$work/program.log" || fail "the failed write is not told: $(cat "$work/program.log")"
pick q
expect_program_end "after quit with an unwritable settings file"

# A start folder that does not exist: one line and status 2, before any window.
status=0
"$program" "$work/no such folder" >"$work/missing.log" 2>&1 || status=$?
[ "$status" = 2 ] || fail "a missing start folder gave status $status: $(cat "$work/missing.log")"
[ "$(grep -c '^quaveron:' "$work/missing.log" || true)" = 1 ] ||
  fail "a missing start folder should cost one line: $(cat "$work/missing.log")"
echo "PASS: the context menu opens by right click, Menu and Shift+F10, toggles and keeps every choice, and survives broken settings files"
