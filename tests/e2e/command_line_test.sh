#!/usr/bin/env bash
# The real program's answers that come before any window: --help, --version,
# usage errors, and one line with status 1 where no display answers (none
# set, an X display nobody serves, a Wayland socket that is missing or dead).
# Every case runs under env -i, so the caller's display plays no part.
#
# usage: command_line_test.sh WIRETOOLS VERSION
set -uo pipefail

app=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runtime=$work/runtime
mkdir -m 700 "$runtime"

# An X display number with no local socket and no TCP listener.
dead_x=
for ((n = 917; n < 990; n++)); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] &&
     ! (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + n))") 2>/dev/null; then
    dead_x=$n
    break
  fi
done
[ -n "$dead_x" ] || { echo "SKIP: no free X display number"; exit 77; }

# A Wayland socket file that nobody listens on any more.
python3 -c 'import socket,sys; s=socket.socket(socket.AF_UNIX); s.bind(sys.argv[1])' \
  "$runtime/wayland-stale" || { echo "FAIL: cannot make a stale socket"; exit 1; }

failures=0
# The cases follow the loop, one a line:
# name | environment (- for none) | arguments (- for none) | status |
# stdout lines | stderr lines | a regular expression one of the lines matches
while IFS='|' read -r name environment arguments status out_lines err_lines pattern; do
  [ "$environment" = - ] && environment=
  # An argument column may end in ">/dev/full" or "<&-" (standard input closed).
  output=$work/out input=/dev/null
  if [[ $arguments == *' >/dev/full' ]]; then
    output=/dev/full
    arguments=${arguments%' >/dev/full'}
  fi
  if [[ $arguments == *' <&-' ]]; then
    input=
    arguments=${arguments%' <&-'}
  fi
  args=()
  [ "$arguments" = - ] || read -ra args <<<"$arguments"
  : >"$work/out"
  # shellcheck disable=SC2086 # the environment column is a list of words
  if [ -n "$input" ]; then
    env -i $environment timeout 20 "$app" "${args[@]}" <"$input" >"$output" 2>"$work/err"
  else
    env -i $environment timeout 20 "$app" "${args[@]}" <&- >"$output" 2>"$work/err"
  fi
  actual=$?
  got_out=$(wc -l <"$work/out")
  got_err=$(wc -l <"$work/err")
  if [ "$actual" != "$status" ] || [ "$got_out" != "$out_lines" ] || [ "$got_err" != "$err_lines" ] ||
     ! cat "$work/out" "$work/err" | grep -qE -- "$pattern"; then
    echo "FAIL $name: status $actual (want $status), $got_out stdout and $got_err stderr lines" \
      "(want $out_lines and $err_lines), or no line matching: $pattern"
    sed 's/^/  stdout: /' "$work/out"
    sed 's/^/  stderr: /' "$work/err"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done <<CASES
help|-|--help|0|12|0|^Usage: wiretools \[QT-OPTION\]\.\.\.$
help after a Qt option|-|-platform xcb --help|0|12|0|^  --version  print the version and licence and exit$
version|-|--version|0|4|0|^wiretools $version$
version names the licence|DISPLAY=:$dead_x|--version|0|4|0|^MIT License
help to a full disk|-|--help >/dev/full|2|0|1|^wiretools: cannot write to standard output$
no display at all|-|-|1|0|1|^wiretools: no display: neither DISPLAY nor WAYLAND_DISPLAY is set$
no display, standard input closed|-|- <&-|1|0|1|^wiretools: no display: neither DISPLAY nor WAYLAND_DISPLAY is set$
X display without a server|DISPLAY=:$dead_x|-|1|0|1|^wiretools: cannot open the window: no display answers \(DISPLAY=:$dead_x\)$
X display over TCP refused|DISPLAY=127.0.0.1:$dead_x|-|1|0|1|no display answers \(DISPLAY=127\.0\.0\.1:$dead_x\)$
X display named by -display|-|-platform xcb -display :$dead_x|1|0|1|no display answers \(-platform xcb, -display :$dead_x\)$
Wayland socket missing|XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-missing|-|1|0|1|no display answers \(WAYLAND_DISPLAY=wayland-missing\)$
Wayland socket missing, no runtime dir|WAYLAND_DISPLAY=wayland-missing|-|1|0|1|no display answers \(WAYLAND_DISPLAY=wayland-missing\)$
Wayland socket dead, wayland asked for|XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-stale QT_QPA_PLATFORM=wayland|-|1|0|1|no display answers \(QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=wayland-stale\)$
Wayland session, both dead|XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-stale DISPLAY=:$dead_x|-|1|0|1|no display answers \(WAYLAND_DISPLAY=wayland-stale, DISPLAY=:$dead_x\)$
unknown option|-|--bogus|2|0|1|^wiretools: unknown option '--bogus' \(try 'wiretools --help'\)$
unknown option beside a display|DISPLAY=:$dead_x|-bogus|2|0|1|^wiretools: unknown option '-bogus'
stray argument|-|wire.txt|2|0|1|^wiretools: unexpected argument 'wire.txt'
a double dash|-|--|2|0|1|^wiretools: unknown option '--'
Qt option without its value|-|-platform|2|0|1|^wiretools: option '-platform' needs a value
Qt options pass, the unknown one after them fails|-|-style=fusion --reverse -qwindowtitle x --frobnicate|2|0|1|unknown option '--frobnicate'
unknown joined option|-|-platform=xcb|2|0|1|unknown option '-platform=xcb'
CASES

# A Qt option reaches Qt: the offscreen platform needs no display, so the
# window comes up and is still running when the timeout ends it.
env -i timeout 3 "$app" -platform offscreen >"$work/out" 2>"$work/err"
actual=$?
if [ "$actual" = 124 ]; then
  echo "ok   -platform offscreen opens the window without a display"
else
  echo "FAIL -platform offscreen: status $actual, expected the window to run until the timeout (124)"
  sed 's/^/  stderr: /' "$work/err"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases hold"
