#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, unpacks it into a
# scratch root and checks the installed layout: the programs, the manual page,
# the desktop entry and icon, and a real run of the installed quaveron-list.
#   package_test.sh BUILD_DIR DESKTOP(ON|OFF)
set -euo pipefail
build=$1
desktop=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null)
deb=$(ls "$scratch"/pkg/quaveron_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root

# The headless command, installed, from an unrelated folder.
bin=$root/usr/bin/quaveron-list
[ -x "$bin" ] || fail "no usr/bin/quaveron-list"
"$bin" --version | grep -qx 'quaveron-list [0-9.]*' || fail "--version"
mkdir -p "$scratch/music" "$scratch/lists"
printf 'TAG%-30s%-30s%-30s%-4s%-30s\x0c' Title Artist Album 1999 Comment > "$scratch/music/song.mp3"
(cd / && "$bin" -q -o "$scratch/lists" "$scratch/music") || fail "installed quaveron-list failed"
grep -q 'Artist  *\/ Title ' "$scratch/lists/mp3.txt" || fail "the list lacks the tagged song"

man_page=$root/usr/share/man/man1/quaveron-list.1.gz
[ -f "$man_page" ] || fail "no manual page"
warnings=$(man --warnings -l "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page warnings: $warnings"

if [ "$desktop" = ON ]; then
  [ -x "$root/usr/bin/quaveron" ] || fail "no usr/bin/quaveron"
  entry=$root/usr/share/applications/quaveron.desktop
  desktop-file-validate "$entry" || fail "desktop entry does not validate"
  [ -f "$root/usr/share/icons/hicolor/32x32/apps/quaveron.png" ] || fail "no icon"
  depends=$(dpkg-deb -f "$deb" Depends)
  for need in libqt6widgets6 libqt6multimedia6 fonts-dejavu-extra fonts-vlgothic; do
    [[ $depends == *$need* ]] || fail "Depends lacks $need: $depends"
  done
fi
echo "package $(basename "$deb") installs and runs"
