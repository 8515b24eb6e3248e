#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, unpacks it into a
# scratch root and checks the installed layout: the programs, the manual
# pages, the licence and maintainer, the desktop entry, icon and AppStream
# metadata, and a real run of the installed quaveron-list. Lintian must find
# no error in the package.
#   package_test.sh BUILD_DIR DESKTOP(ON|OFF) LICENSE MAINTAINER
set -euo pipefail
build=$1
desktop=$2
license=$3
maintainer=$4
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

pages=(quaveron-list)
[ "$desktop" = ON ] && pages+=(quaveron)
for page in "${pages[@]}"; do
  man_page=$root/usr/share/man/man1/$page.1.gz
  [ -f "$man_page" ] || fail "no manual page for $page"
  warnings=$(man --warnings -l "$man_page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page warnings: $warnings"
done

# The licence as LICENSE states it: the same holder, the same permission text.
copyright=$root/usr/share/doc/quaveron/copyright
[ -f "$copyright" ] || fail "no usr/share/doc/quaveron/copyright"
holder=$(sed -n 's/^Copyright (c) //p' "$license")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name $holder"
diff <(sed -n '/^Permission/,$p' "$license") \
     <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//') >/dev/null ||
  fail "the copyright file's licence text is not LICENSE's"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
  fail "Maintainer is $(dpkg-deb -f "$deb" Maintainer), not $maintainer"

if [ "$desktop" = ON ]; then
  [ -x "$root/usr/bin/quaveron" ] || fail "no usr/bin/quaveron"
  entry=$root/usr/share/applications/quaveron.desktop
  desktop-file-validate "$entry" || fail "desktop entry does not validate"
  [ -f "$root/usr/share/icons/hicolor/32x32/apps/quaveron.png" ] || fail "no icon"
  metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$(appstreamcli validate --no-net "$metainfo")"
  grep -q '<launchable type="desktop-id">quaveron.desktop</launchable>' "$metainfo" ||
    fail "the AppStream metadata does not launch the desktop entry"
  grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the AppStream licence is not MIT"
  depends=$(dpkg-deb -f "$deb" Depends)
  for need in libqt6widgets6 libqt6multimedia6 fonts-dejavu-extra fonts-vlgothic; do
    [[ $depends == *$need* ]] || fail "Depends lacks $need: $depends"
  done
fi
lint=$(lintian --fail-on error "$deb" 2>/dev/null) || fail "lintian: $lint"
echo "package $(basename "$deb") installs and runs"
