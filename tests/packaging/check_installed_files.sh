#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR with prefix /usr, as the package
# does, and checks the desktop integration there: the validators of the
# desktop entry and the AppStream metainfo, the icon's size, and that the
# entries point at each other and at the installed program.
#
# usage: check_installed_files.sh BUILD_DIR STAGE_DIR APPSTREAM_ID VERSION
set -euo pipefail

build_dir=$1
stage=$2
appstream_id=$3
version=$4

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli file; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is not installed (scripts/packages.txt lists its package)" >&2
    exit 1
  }
done

rm -rf "$stage"
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >/dev/null

desktop=$stage/usr/share/applications/wiretools.desktop
metainfo=$stage/usr/share/metainfo/$appstream_id.metainfo.xml
for f in "$desktop" "$metainfo"; do
  [ -f "$f" ] || fail "not installed: ${f#"$stage"}"
done
[ "$failures" -eq 0 ] || exit 1

# desktop-file-validate exits 0 on warnings and hints; any remark counts here.
if ! remarks=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$remarks" ]; then
  fail "desktop-file-validate: ${remarks:-failed}"
fi
if ! remarks=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1); then
  fail "appstreamcli validate: $remarks"
fi
# The tree check also matches the metainfo's launchable to the installed entry.
if ! remarks=$(appstreamcli validate-tree --no-net --strict "$stage" 2>&1); then
  fail "appstreamcli validate-tree: $remarks"
fi

desktop_key() { sed -n "s/^$1=//p" "$desktop"; }

exec_line=$(desktop_key Exec)
read -r program _ <<<"$exec_line"
if [ "$program" != wiretools ]; then
  fail "Exec= starts '$program', not the installed program wiretools"
fi
[ -x "$stage/usr/bin/wiretools" ] || fail "not installed or not executable: /usr/bin/wiretools"

icon_name=$(desktop_key Icon)
icon=$stage/usr/share/icons/hicolor/32x32/apps/$icon_name.png
if [ ! -f "$icon" ]; then
  fail "Icon=$icon_name has no 32x32 icon: ${icon#"$stage"} is not installed"
else
  # The icon theme looks up sizes by folder: a 32x32/ icon must be 32 x 32.
  icon_type=$(file -b "$icon")
  case $icon_type in
    "PNG image data, 32 x 32,"*) ;;
    *) fail "${icon#"$stage"} is not a 32 x 32 PNG: $icon_type" ;;
  esac
fi

launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$launchable" = wiretools.desktop ] || fail "metainfo launchable '$launchable' is not wiretools.desktop"
binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
[ "$binary" = "$program" ] || fail "metainfo provides binary '$binary', the desktop entry runs '$program'"
# Software centres show the first release as the current version.
newest=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "newest metainfo release is '$newest', the project's version is $version"

[ "$failures" -eq 0 ] || exit 1
echo "installed files check out: $(cd "$stage" && find . -type f | sort | tr '\n' ' ')"
