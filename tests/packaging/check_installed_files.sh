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
# The package's component only, as debian/rules installs it.
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr --component wiretools >/dev/null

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
# The icon theme looks up sizes by folder: an NxN/ icon must be N x N.
for size in 16 24 32 48 64 128 256; do
  icon=$stage/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  if [ ! -f "$icon" ]; then
    fail "Icon=$icon_name has no ${size}x${size} icon: ${icon#"$stage"} is not installed"
    continue
  fi
  icon_type=$(file -b "$icon")
  case $icon_type in
    "PNG image data, $size x $size,"*) ;;
    *) fail "${icon#"$stage"} is not a $size x $size PNG: $icon_type" ;;
  esac
done
svg=$stage/usr/share/icons/hicolor/scalable/apps/$icon_name.svg
if [ ! -f "$svg" ]; then
  fail "Icon=$icon_name has no scalable icon: ${svg#"$stage"} is not installed"
elif ! grep -q '<svg[ >]' "$svg" || grep -q '<text[ >]' "$svg"; then
  # Lettering in an icon only reads at the largest sizes.
  fail "${svg#"$stage"} is not an SVG drawing without text"
fi
metainfo_icon=$(sed -n 's|.*<icon type="stock">\(.*\)</icon>.*|\1|p' "$metainfo")
[ "$metainfo_icon" = "$icon_name" ] || fail "metainfo stock icon '$metainfo_icon' is not the entry's Icon=$icon_name"

# A search in the menu or a software centre finds the program by these words
# in English and on a Chinese desktop; the names and comments exist in both.
for key in Name GenericName Comment Keywords; do
  [ -n "$(desktop_key "$key")" ] || fail "the desktop entry has no $key"
  [ -n "$(desktop_key "$key\[zh_CN\]")" ] || fail "the desktop entry has no ${key}[zh_CN]"
done
keywords_with() {
  local list=";$1;" word
  shift
  for word in "$@"; do
    [[ $list == *";$word;"* ]] || echo "$word"
  done
}
english=(AWG wire Litz foil "skin depth")
missing=$(keywords_with "$(desktop_key Keywords)" "${english[@]}")
[ -z "$missing" ] || fail "Keywords lacks: ${missing//$'\n'/, }"
missing=$(keywords_with "$(desktop_key 'Keywords\[zh_CN\]')" "${english[@]}" 导线 利兹线 铜箔 趋表深度)
[ -z "$missing" ] || fail "Keywords[zh_CN] lacks: ${missing//$'\n'/, }"

# The manual pages; the package's build compresses them and adds the
# copyright file and the changelog from debian/.
for doc in man/man1/wiretools.1 man/man1/wiretools-replay.1; do
  [ -f "$stage/usr/share/$doc" ] || fail "not installed: /usr/share/$doc"
done

launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$launchable" = wiretools.desktop ] || fail "metainfo launchable '$launchable' is not wiretools.desktop"
# The metainfo names exactly the programs the install puts on PATH, the
# menu's own among them.
binaries=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo" | sort)
installed=$(find "$stage/usr/bin" -mindepth 1 -maxdepth 1 -printf "%f\n" | sort)
[ "$binaries" = "$installed" ] ||
  fail "metainfo provides binaries '${binaries//$'\n'/ }', the install has '${installed//$'\n'/ }'"
grep -qx "$program" <<<"$binaries" || fail "metainfo does not provide the entry's program '$program'"
[ -x "$stage/usr/bin/wiretools-replay" ] || fail "not installed or not executable: /usr/bin/wiretools-replay"
# Software centres show the first release as the current version.
newest=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "newest metainfo release is '$newest', the project's version is $version"

[ "$failures" -eq 0 ] || exit 1
echo "installed files check out: $(cd "$stage" && find . -type f | sort | tr '\n' ' ')"
