#!/bin/sh
# wiretools-replay PLAYER: a reader that stops after the first line ("| head -1")
# ends the player quietly with status 0, however much was still to come; a
# full disk is still an error, reported with status 2.
set -u
player=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# Far more output than a pipe holds: 24 lines for each of 5000 commands.
i=0
: >"$work/script"
while [ $i -lt 5000 ]; do
  echo show >>"$work/script"
  i=$((i + 1))
done

status=$( { "$player" "$work/script" 2>"$work/err"; echo $? >"$work/status"; } | head -1)
if [ "$status" != "TxtWireD=" ]; then
  echo "first line: '$status', expected 'TxtWireD='" >&2
  exit 1
fi
if [ "$(cat "$work/status")" != 0 ]; then
  echo "status $(cat "$work/status") behind a closed pipe, expected 0" >&2
  exit 1
fi
if [ -s "$work/err" ]; then
  echo "a message behind a closed pipe:" >&2
  cat "$work/err" >&2
  exit 1
fi

"$player" "$work/script" >/dev/full 2>"$work/err"
full=$?
if [ $full != 2 ] ||
   [ "$(cat "$work/err")" != "wiretools-replay: standard output: No space left on device" ]; then
  echo "to /dev/full: status $full, message '$(cat "$work/err")'" >&2
  exit 1
fi
echo "closed pipe: status 0, silent; /dev/full: status 2, one line"
