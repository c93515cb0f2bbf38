#!/usr/bin/env bash
# The manual pages: man formats them without a warning, their header carries
# the project's version, and the replay player's page describes every command
# of the replay language that the player's own source lists, and names every
# field of the model's field table and no other.
#
# usage: check_man_pages.sh MAN_DIR REPLAY_SOURCE VERSION FIELD_TABLE_HEADER
set -euo pipefail

man_dir=$1
replay_source=$2
version=$3
field_header=$4
skip=77

command -v man >/dev/null || {
  echo "SKIP: man is not installed (man-db)"
  exit "$skip"
}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for page in "$man_dir"/wiretools.1 "$man_dir"/wiretools-replay.1; do
  name=${page##*/}
  # As lintian runs it: every groff warning is written to stderr.
  if ! warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
     [ -n "$warnings" ]; then
    fail "$name: man reports: ${warnings:-failed}"
  fi
  header_version=$(sed -n 's/^\.TH .*"wiretools \([^"]*\)".*/\1/p' "$page")
  [ "$header_version" = "$version" ] || fail "$name: header says version '$header_version', the project is $version"
done

# The commands are the lines "//   WORD ..." of the source's leading comment.
mapfile -t commands < <(sed -n '/^\/\//!q; s|^//   \([a-z]\+\)\( .*\)\?$|\1|p' "$replay_source" | sort -u)
[ "${#commands[@]}" -ge 5 ] || fail "found only ${#commands[@]} commands in ${replay_source##*/}: ${commands[*]}"
page_text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man_dir/wiretools-replay.1" 2>/dev/null)
for command in "${commands[@]}"; do
  grep -qE "^ +$command( |$)" <<<"$page_text" ||
    fail "wiretools-replay.1 does not describe the command '$command'"
done
for option in --help --version; do
  grep -qE "^ +$option( |$)" <<<"$page_text" || fail "wiretools-replay.1 does not describe $option"
done

# The field names: the rows '{Field::NAME, "NAME", ...}' of the table, looked
# for in the page's source, where no line break can hyphenate them.
mapfile -t fields < <(grep -o '{Field::[A-Za-z0-9]*, "[A-Za-z0-9]*"' "$field_header" | sed 's/.*"\(.*\)"/\1/')
[ "${#fields[@]}" -ge 20 ] || fail "found only ${#fields[@]} fields in ${field_header##*/}: ${fields[*]}"
for field in "${fields[@]}"; do
  grep -qw -- "$field" "$man_dir/wiretools-replay.1" ||
    fail "wiretools-replay.1 does not name the field $field"
done
while read -r named; do
  printf '%s\n' "${fields[@]}" | grep -qx -- "$named" ||
    fail "wiretools-replay.1 names $named, which is not a field"
done < <(grep -ow -E 'Txt[A-Za-z0-9]+|Cmb[A-Za-z0-9]+' "$man_dir/wiretools-replay.1" | sort -u)

[ "$failures" -eq 0 ] || exit 1
echo "manual pages check out; the replay page covers: ${commands[*]} and ${#fields[@]} fields"
