#!/usr/bin/env bash
# Both programs in the .deb carry Debian's hardening, as hardening-check
# (devscripts) sees it: PIE, stack protector, full RELRO, immediate binding.
# Exit 77 without hardening-check or objdump.
#
# Two of hardening-check's findings cannot be had from the binaries of any
# Debian 12 build, so they are checked another way:
# - "Control flow integrity" reads the ELF note that marks a whole program as
#   CET-ready; the linker drops it because Debian 12's own start-up files
#   (Scrt1.o, crti.o, crtn.o) have none. What -fcf-protection puts into our
#   code is checked instead: an ENDBR64 at the entry of indirectly called code.
# - "Fortify Source functions" looks for the imports of checked libc calls
#   (__memcpy_chk and the like). The compiler emits those only where it
#   knows the buffer's size but not the length. The window has such calls
#   and must show them. The replay player has none: its one read(2) fills a
#   whole fixed buffer, and its other copies go into heap memory inside the
#   standard library, so there is nothing for the check to see there.
# "Branch Protection" (Debian 13's hardening-check) reads the note of
# AArch64's BTI and PAC, which no other architecture's binaries carry; x86's
# counterpart is the CET marking above, checked by its ENDBR64 instructions.
# "Stack clash protection" says "unknown" unless it finds the probing loop of
# a variable-sized frame; these programs have none, and hardening-check does
# not count "unknown" as a failure.
#
# usage: hardening_check.sh DEB
set -euo pipefail

deb=$1
programs=(usr/bin/wiretools usr/bin/wiretools-replay)
# What hardening-check is not asked for, per program (see above).
declare -A waived=([usr/bin/wiretools]="--nocfprotection"
                   [usr/bin/wiretools-replay]="--nocfprotection --nofortify")

for tool in hardening-check objdump dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (hardening-check: devscripts, objdump: binutils)"
    exit 77
  fi
done
if [ ! -f "$deb" ]; then
  echo "FAIL: no package $deb" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"

failures=0
if [ "$(dpkg --print-architecture)" != arm64 ] &&
   grep -q -- '--nobranchprotection' "$(command -v hardening-check)"; then
  for program in "${programs[@]}"; do
    waived[$program]+=" --nobranchprotection"
  done
fi

for program in "${programs[@]}"; do
  binary=$work/$program
  if [ ! -f "$binary" ]; then
    echo "FAIL: the package has no /$program" >&2
    failures=$((failures + 1))
    continue
  fi
  # shellcheck disable=SC2086 # the waivers are separate options
  if ! hardening-check ${waived[$program]} "$binary"; then
    echo "FAIL: /$program lacks the hardening above" >&2
    failures=$((failures + 1))
  fi
  # Without -fcf-protection the code has no ENDBR64 at all.
  endbr=$(objdump -d --no-show-raw-insn "$binary" | grep -c 'endbr64' || true)
  if [ "$endbr" -lt 20 ]; then
    echo "FAIL: /$program has $endbr ENDBR64 instructions: not built with -fcf-protection" >&2
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: ${programs[*]} are hardened"
