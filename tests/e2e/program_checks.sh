# Shared by the end-to-end tests of the real program: the check line, the
# recording opener, and the end of the program. Sourced after $work is set.
# shellcheck shell=bash
# shellcheck disable=SC2154 # work and app_pid are set by the sourcing script

failures=0
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" == "$3" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: got '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}

# record_opener: a recording xdg-open first on PATH, so the vendor address the
# program asks for lands in $work/opened instead of a browser, and the
# environment the browser would get in $work/opener-env.
record_opener() {
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<EOF2
#!/bin/sh
printf '%s\n' "\$*" >>'$work/opened'
env >'$work/opener-env'
EOF2
  chmod 755 "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
}
requests() { if [ -f "$work/opened" ]; then wc -l <"$work/opened"; else echo 0; fi; }

# wait_for_end: waits up to 10 s for the program ($app_pid) to end and sets
# end_status to its exit status, or to "running". Not in a command
# substitution: only this shell can wait for its child.
wait_for_end() {
  local i
  end_status=running
  for ((i = 0; i < 50; i++)); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.2
  done
  if ! kill -0 "$app_pid" 2>/dev/null; then
    end_status=0
    wait "$app_pid" || end_status=$?
  fi
}

# expect_end NAME REQUESTS: the program ($app_pid) ends within 10 s with status
# 0, having asked for the vendor address REQUESTS times and written nothing to
# standard error ($work/stderr).
expect_end() {
  wait_for_end
  check "$1: exit status" "$end_status" 0
  sleep 0.5  # the detached opener
  check "$1: requests to open the vendor address" "$(requests)" "$2"
  if [ "$2" != 0 ]; then
    check "$1: the address asked for" "$(sort -u "$work/opened")" http://www.grelk.example
  fi
  check "$1: standard error" "$(cat "$work/stderr")" ""
}

# check_box_over_window WHAT TOP: the box now open (WHAT names it) is centred
# on the program's window and below the window's top, on a screenshot that the
# caller's screenshot NAME function takes as $work/NAME.ppm (WHAT with its
# blanks as underscores), measured against
# $work/window.ppm, the window alone and active. Rows above TOP (a shell's
# panel) are left out. Tried for 5 s: the box is drawn, placed and past the
# desktop's animation of a new window.
check_box_over_window() {
  local what=$1 top=$2 placement="not found" i offset below name=${1// /_}
  for ((i = 0; i < 10; i++)); do
    sleep 0.5
    screenshot "$name" 2>"$work/placement.err" || true
    if placement=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screen_boxes.py" \
      "$work/window.ppm" "$work/$name.ppm" "$top" 2>"$work/placement.err"); then
      break
    fi
    placement="not found: $(cat "$work/placement.err")"
  done
  echo "-- $what: $(echo "$placement" | tr '\n' ' ')"
  offset=$(echo "$placement" | awk '$1 == "offset" { print ($2 >= -2 && $2 <= 2) ? "centred" : "off centre by " $2 }')
  check "the $what is centred on the window" "$offset" centred
  below=$(echo "$placement" | awk '$1 == "offset" { print ($3 > 0) ? "over the window" : "at " $3 " px from the window top" }')
  check "the $what is over the window, below its caption" "$below" "over the window"
}
