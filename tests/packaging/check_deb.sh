#!/usr/bin/env bash
# Builds the .deb of the build tree with cpack into OUT_DIR and checks its
# name, control fields and contents. Needs no root: nothing is installed.
#
# usage: check_deb.sh BUILD_DIR OUT_DIR VERSION CUPS_PACKAGE
#   VERSION       the package's version, the release in it (1.0.0+deb13)
#   CUPS_PACKAGE  this release's name of the package holding libcups.so.2
set -euo pipefail

build_dir=$1
out_dir=$2
version=$3
cups_package=$4

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$out_dir"
mkdir -p "$out_dir"
if ! log=$(cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out_dir" 2>&1); then
  echo "$log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi

arch=$(dpkg --print-architecture)
deb=$out_dir/wiretools_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "FAIL: cpack wrote $(cd "$out_dir" && ls -- *.deb 2>/dev/null || echo 'no .deb'), not ${deb##*/}" >&2
  exit 1
fi

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
  local actual
  actual=$(field "$1")
  [ "$actual" = "$2" ] || fail "$1: '$actual', expected '$2'"
}
expect_field_matching() {
  local actual
  actual=$(field "$1")
  [[ $actual =~ $2 ]] || fail "$1: '$actual' does not match /$2/"
}
# A comma-separated relation field holds the package, alone or with a version.
expect_relation() {
  local actual
  actual=$(field "$1")
  local name=${2//+/\\+}
  [[ ", $actual," =~ ,\ $name(\ \([^\)]*\))?, ]] || fail "$1 does not name $2: '$actual'"
}

expect_field Package wiretools
expect_field Version "$version"
# The release is in the version, so that both releases' builds share an archive.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
case $version in
  *+deb"$release") ;;
  *) fail "the version $version does not name Debian ${release:-?} (+deb${release:-?})" ;;
esac
expect_field Architecture "$arch"
expect_field Section science
expect_field Priority optional
expect_field_matching Maintainer '^[^<>]+ <[^@<> ]+@[^@<> ]+\.example>$'
expect_field_matching Homepage '^https://[^/ ]+\.example/'
# Synopsis on the first line, then an indented long description.
description=$(field Description)
synopsis=${description%%$'\n'*}
if [ -z "$synopsis" ] || [ "${#synopsis}" -gt 80 ]; then
  fail "Description synopsis is empty or too long: '$synopsis'"
fi
long=${description#*$'\n'}
if [ "$long" = "$description" ] || [[ $long != " "* ]]; then
  fail "Description has no long description"
fi

# From dpkg-shlibdeps: the libraries the program links, by the names of the
# packages that hold them on this release (libqt6core6 on Debian 12,
# libqt6core6t64 on Debian 13).
program=$(mktemp)
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/bin/wiretools >"$program"
chmod +x "$program"
linked=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
# Where the dynamic loader finds each one here.
resolved=$(ldd "$program" | awk '$2 == "=>" { print $1, $3 }')
rm -f "$program"
for soname in libc.so.6 libstdc++.so.6 libQt6Core.so.6 libQt6Widgets.so.6; do
  grep -qxF "$soname" <<<"$linked" || fail "the program does not link $soname"
  path=$(awk -v so="$soname" '$1 == so { print $2 }' <<<"$resolved")
  # Merged /usr: dpkg knows the file by the path its package ships.
  owner=$(dpkg-query --search "$path" 2>/dev/null ||
          dpkg-query --search "$(readlink -f "$path")" 2>/dev/null || true)
  owner=$(sed -n '1s/[:,].*//p' <<<"$owner")
  if [ -z "$owner" ]; then
    fail "no package holds $soname ($path) here"
  else
    expect_relation Depends "$owner"
  fi
done
expect_relation Depends qt6-qpa-plugins
# Every link and both exits go through xdg-open.
expect_relation Depends xdg-utils
# Opened on the first print, not linked: the release's name for it.
expect_relation Depends "$cups_package"
case $cups_package in
  libcups2 | libcups2t64) ;;
  *) fail "the package holding libcups.so.2 is '$cups_package', not libcups2 or libcups2t64" ;;
esac
# Wayland works through XWayland without it.
expect_relation Recommends qt6-wayland

# Exactly these files, owned by root: anything else is a stray install rule.
contents=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' <<<"$contents" | sort)
expected=$(sort <<'EOF'
/usr/bin/wiretools
/usr/bin/wiretools-replay
/usr/share/applications/wiretools.desktop
/usr/share/doc/wiretools/changelog.gz
/usr/share/doc/wiretools/copyright
/usr/share/icons/hicolor/16x16/apps/wiretools.png
/usr/share/icons/hicolor/24x24/apps/wiretools.png
/usr/share/icons/hicolor/32x32/apps/wiretools.png
/usr/share/icons/hicolor/48x48/apps/wiretools.png
/usr/share/icons/hicolor/64x64/apps/wiretools.png
/usr/share/icons/hicolor/128x128/apps/wiretools.png
/usr/share/icons/hicolor/256x256/apps/wiretools.png
/usr/share/icons/hicolor/scalable/apps/wiretools.svg
/usr/share/man/man1/wiretools-replay.1.gz
/usr/share/man/man1/wiretools.1.gz
/usr/share/metainfo/io.github.wiretools.metainfo.xml
EOF
)
if [ "$files" != "$expected" ]; then
  fail "package contents differ from the expected files:
$(diff <(echo "$expected") <(echo "$files") || true)"
fi
not_root=$(awk '$2 != "root/root"' <<<"$contents")
[ -z "$not_root" ] || fail "files not owned by root/root:
$not_root"

packaged() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ".$1"; }
for program in /usr/bin/wiretools /usr/bin/wiretools-replay; do
  binary_type=$(packaged "$program" | file -b -)
  [[ $binary_type == ELF*", stripped" ]] || fail "$program is not a stripped ELF program: $binary_type"
done

# Policy: the changelog and the manual pages compressed with gzip -9 and
# without the file name or a time stamp in the header (gzip -n), so that
# rebuilds give the same package.
for doc in /usr/share/doc/wiretools/changelog.gz /usr/share/man/man1/wiretools.1.gz \
           /usr/share/man/man1/wiretools-replay.1.gz; do
  doc_type=$(packaged "$doc" | file -b -)
  case $doc_type in
    "gzip compressed data, max compression, from Unix"*) ;;
    *) fail "$doc is not gzip -9n output: $doc_type" ;;
  esac
done
changelog_version=$(packaged /usr/share/doc/wiretools/changelog.gz | gunzip |
  dpkg-parsechangelog -l - --show-field Version)
[ "$changelog_version" = "$version" ] ||
  fail "the newest changelog entry is version '$changelog_version', the package is $version"

# The copyright file is machine-readable and names a licence for the program
# and for every font the window embeds.
copyright=$(packaged /usr/share/doc/wiretools/copyright)
[[ $copyright == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"* ]] ||
  fail "copyright is not a machine-readable (DEP-5) file"
for stanza in 'Files: \*' 'Files: \*WiretoolsSong\*' 'Files: \*WiretoolsSerif\*' \
    'Files: \*WiretoolsMono\*' 'License: Expat' 'License: Arphic-1999' 'License: SIL-OFL-1.1' \
    'License: Bitstream-Vera'; do
  grep -qx "$stanza" <<<"$copyright" || fail "copyright has no line matching '$stanza'"
done
# Each short licence name used is given its text once: in a stanza of its own
# or right below its name.
while read -r name; do
  texts=$(awk -v name="$name" '
    $0 == "License: " name { named = 1; next }
    named && /^ / { n++ }
    { named = 0 }
    END { print n + 0 }' <<<"$copyright")
  [ "$texts" -gt 0 ] || fail "copyright names licence '$name' but gives no text for it"
done < <(sed -n 's/^License: //p' <<<"$copyright" | sort -u)

[ "$failures" -eq 0 ] || exit 1
echo "${deb##*/} checks out:"
dpkg-deb --field "$deb"
