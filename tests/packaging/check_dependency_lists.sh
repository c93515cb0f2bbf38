#!/usr/bin/env bash
# scripts/packages.txt, which the scripts install from, and debian/control,
# which a package build installs from, name the same packages: Build-Depends
# holds [build] (less g++ and make, which build-essential brings), and its
# <!nocheck> tools are in [test]; every package Depends names by hand is in
# [run] (under one release's name or both).
#
# usage: check_dependency_lists.sh REPO
set -euo pipefail

repo=$1
# shellcheck source=../../scripts/lib.sh
source "$repo/scripts/lib.sh"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# shellcheck disable=SC2016 # the substvars' ${...} are text here
# control_field NAME: the relations of the source or binary paragraph's field,
# one a line, without versions; nocheck ones marked with a trailing "!".
control_field() {
  awk -v name="$1" '
    /^#/ { next }
    /^[A-Za-z-]+:/ { inside = ($0 ~ "^" name ":"); sub(/^[A-Za-z-]+:/, "") }
    /^[^ ]/ && !/^[A-Za-z-]+:/ { inside = 0 }
    inside { print }
  ' "$repo/debian/control" | tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/<!nocheck>/!/' -e 's/[[:space:]]//g' |
    grep -v -e '^$' -e '^\${' | sort -u
}

mapfile -t build < <(package_list build | grep -vx -e g++ -e make | sort -u)
mapfile -t test_tools < <(package_list test | sort -u)
mapfile -t build_depends < <(control_field Build-Depends | grep -v '!$' | grep -vx 'debhelper-compat')
mapfile -t nocheck < <(control_field Build-Depends | sed -n 's/!$//p')

unbuilt=$(comm -23 <(printf '%s\n' "${build[@]}") <(printf '%s\n' "${build_depends[@]}"))
[ -z "$unbuilt" ] || fail "in [build] of scripts/packages.txt, not in Build-Depends: ${unbuilt//$'\n'/ }"
extra=$(comm -13 <(printf '%s\n' "${build[@]}") <(printf '%s\n' "${build_depends[@]}"))
[ -z "$extra" ] || fail "in Build-Depends, not in [build] of scripts/packages.txt: ${extra//$'\n'/ }"
for tool in "${nocheck[@]}"; do
  printf '%s\n' "${test_tools[@]}" | grep -qxF "$tool" ||
    fail "Build-Depends $tool <!nocheck> is not in [test] of scripts/packages.txt"
done

# Every release's [run] names, marked or not.
run_names=$(awk '{ sub(/#.*/, ""); gsub(/[[:space:]]/, "") }
                 /^\[.*\]$/ { section = $0; next }
                 section == "[run]" && $0 != "" { sub(/^[a-z]+:/, ""); print }' "$repo/scripts/packages.txt")
while read -r depends; do
  grep -qxF "$depends" <<<"$run_names" || fail "Depends names $depends, which [run] of scripts/packages.txt lacks"
done < <(control_field Depends)

[ "$failures" -eq 0 ] || exit 1
echo "debian/control agrees with scripts/packages.txt: ${#build_depends[@]} Build-Depends, ${#nocheck[@]} test tools"
