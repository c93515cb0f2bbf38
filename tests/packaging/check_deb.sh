#!/usr/bin/env bash
# Checks what scripts/package wrote into OUT_DIR: the source package, the
# build record, the package and its debug symbols; the package's name,
# version, control fields and contents. Needs no root: nothing is installed.
#
# usage: check_deb.sh OUT_DIR DEBIAN_VERSION
#   DEBIAN_VERSION  debian/changelog's version (1.0.0-1), which the package
#                   carries with this release appended (1.0.0-1~deb13)
set -euo pipefail

out_dir=$1
debian_version=$2

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

release=$(. /etc/os-release && echo "${VERSION_ID:-}")
if [[ $release =~ ^[0-9]+$ ]]; then
  version=$debian_version~deb$release
else
  version=$debian_version
fi
arch=$(dpkg --print-architecture)
upstream=${debian_version%-*}
deb=$out_dir/wiretools_${version}_$arch.deb
dbgsym=$out_dir/wiretools-dbgsym_${version}_$arch.deb
for f in "wiretools_$upstream.orig.tar.xz" "wiretools_$version.debian.tar.xz" \
    "wiretools_$version.dsc" "wiretools_${version}_$arch.buildinfo" \
    "wiretools_${version}_$arch.changes" "${deb##*/}" "${dbgsym##*/}"; do
  [ -f "$out_dir/$f" ] || fail "scripts/package wrote no $f: $(cd "$out_dir" && echo *)"
done
[ "$failures" -eq 0 ] || exit 1
# Debian's own 1.0.0-1 supersedes it.
dpkg --compare-versions "$version" lt "$debian_version" ||
  fail "the version $version does not sort below Debian's $debian_version"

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
for soname in libc.so.6 libstdc++.so.6 libQt6Core.so.6 libQt6Widgets.so.6 libwayland-client.so.0; do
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
# Opened on the first print, not linked (Debian 13's libcups2t64 provides it).
expect_relation Depends libcups2
# The window uses Qt's private native interface: the package depends on the
# private ABI that this Qt's core library provides, so it installs on no other.
qt_core=$(dpkg-query --search '*/libQt6Core.so.6' | sed -n '1s/:.*//p')
qt_abi=$(dpkg-query --show --showformat='${Provides}' "$qt_core" | tr ',' '\n' |
  grep -o 'qt6-base\(-private\)\?-abi (= [^)]*)' || true)
if [ -z "$qt_abi" ]; then
  fail "$qt_core provides no qt6-base-abi or qt6-base-private-abi here"
else
  [[ ", $(field Depends)," == *", $qt_abi,"* ]] || fail "Depends lacks '$qt_abi': '$(field Depends)'"
fi
# Wayland works through XWayland without it; the window manager draws the
# Chinese title with the desktop's faces.
expect_relation Recommends qt6-wayland
expect_relation Recommends fonts-arphic-uming
# The carried faces are made from these packages, at the versions built with.
for font_package in fonts-arphic-uming fonts-liberation2 fonts-dejavu-core; do
  built_from=$(dpkg-query --show --showformat='${source:Package} (= ${source:Version})' "$font_package")
  [[ ", $(field Built-Using)," == *", $built_from,"* ]] ||
    fail "Built-Using lacks '$built_from': '$(field Built-Using)'"
done

# Exactly these files, owned by root: anything else is a stray install rule.
contents=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' <<<"$contents" | sort)
expected=$(sort <<'EOF'
/usr/bin/wiretools
/usr/bin/wiretools-replay
/usr/share/applications/wiretools.desktop
/usr/share/doc/wiretools/changelog.Debian.gz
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
# The packing is the same under any umask: directories 755, files 644 or 755.
odd_modes=$(awk '$1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x"' <<<"$contents")
[ -z "$odd_modes" ] || fail "entries with other permissions:
$odd_modes"

packaged() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ".$1"; }
debug_files=$(dpkg-deb --contents "$dbgsym")
for program in /usr/bin/wiretools /usr/bin/wiretools-replay; do
  binary_type=$(packaged "$program" | file -b -)
  [[ $binary_type == ELF*", stripped" ]] || fail "$program is not a stripped ELF program: $binary_type"
  # Its debug symbols are in the -dbgsym package, under its build ID.
  build_id=$(sed -n 's/.*BuildID\[sha1\]=\([0-9a-f]*\).*/\1/p' <<<"$binary_type")
  if [ -z "$build_id" ]; then
    fail "$program has no build ID"
  elif ! grep -q "/usr/lib/debug/\.build-id/${build_id:0:2}/${build_id:2}\.debug$" <<<"$debug_files"; then
    fail "${dbgsym##*/} has no debug symbols for $program (build ID $build_id)"
  fi
done

# Policy: the changelog and the manual pages compressed with gzip -9 and
# without the file name or a time stamp in the header (gzip -n), so that
# rebuilds give the same package.
for doc in /usr/share/doc/wiretools/changelog.Debian.gz /usr/share/man/man1/wiretools.1.gz \
           /usr/share/man/man1/wiretools-replay.1.gz; do
  doc_type=$(packaged "$doc" | file -b -)
  case $doc_type in
    "gzip compressed data, max compression, from Unix"*) ;;
    *) fail "$doc is not gzip -9n output: $doc_type" ;;
  esac
done
changelog_version=$(packaged /usr/share/doc/wiretools/changelog.Debian.gz | gunzip |
  dpkg-parsechangelog -l - --show-field Version)
[ "$changelog_version" = "$version" ] ||
  fail "the newest changelog entry is version '$changelog_version', the package is $version"

# The copyright file is machine-readable and names a licence for the program,
# for the metainfo (its own, CC0) and for every face the window carries.
copyright=$(packaged /usr/share/doc/wiretools/copyright)
[[ $copyright == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"* ]] ||
  fail "copyright is not a machine-readable (DEP-5) file"
for stanza in 'Files: \*' 'Files: packaging/io.github.wiretools.metainfo.xml' 'License: Expat' \
    'License: CC0-1.0' 'License: Arphic-1999' 'License: SIL-OFL-1.1' 'License: Bitstream-Vera'; do
  grep -qx "$stanza" <<<"$copyright" || fail "copyright has no line matching '$stanza'"
done
metainfo_licence=$(packaged /usr/share/metainfo/io.github.wiretools.metainfo.xml |
  sed -n 's|.*<metadata_license>\(.*\)</metadata_license>.*|\1|p')
given=$(awk '$0 == "Files: packaging/io.github.wiretools.metainfo.xml" { f = 1 }
             f && /^License: / { print $2; exit }' <<<"$copyright")
[ "$given" = "$metainfo_licence" ] ||
  fail "copyright gives the metainfo the licence '$given', the metainfo says '$metainfo_licence'"
# Each short licence name used is given its text once: in a stanza of its own
# or right below its name. (The header's "A and B" names the whole.)
while read -r name; do
  [[ $name != *" and "* ]] || continue
  texts=$(awk -v name="$name" '
    $0 == "License: " name { named = 1; next }
    named && /^ / { n++ }
    { named = 0 }
    END { print n + 0 }' <<<"$copyright")
  [ "$texts" -gt 0 ] || fail "copyright names licence '$name' but gives no text for it"
done < <(sed -n 's/^License: //p' <<<"$copyright" | sort -u)

# The build record and the source package.
buildinfo=$out_dir/wiretools_${version}_$arch.buildinfo
grep -q '^Installed-Build-Depends:' "$buildinfo" || fail "${buildinfo##*/} records no Installed-Build-Depends"
grep -q "^ [0-9a-f]\{64\} [0-9]\+ ${deb##*/}$" "$buildinfo" || fail "${buildinfo##*/} has no checksum of ${deb##*/}"
grep -q '^Build-Depends:.*qt6-base-private-dev' "$out_dir/wiretools_$version.dsc" ||
  fail "wiretools_$version.dsc has no Build-Depends on qt6-base-private-dev"

[ "$failures" -eq 0 ] || exit 1
echo "${deb##*/} checks out:"
dpkg-deb --field "$deb"
