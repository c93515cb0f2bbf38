# A recording xdg-open, first on PATH: the addresses the program asks to open
# land in a file instead of a browser. Sourced by the end-to-end and the shell
# tests of the real program.
#
#   recording_opener_install DIR   DIR/bin/xdg-open; requests go to DIR/opened,
#                                  one a line, the environment the browser
#                                  would get to DIR/opener-env
#   recording_opener_requests      how many requests so far
#   recording_opener_settle        waits until every opener started so far has
#                                  ended (fails after 10 s)
# shellcheck shell=bash

recording_opener_dir=

recording_opener_install() {
  recording_opener_dir=$1
  mkdir -p "$recording_opener_dir/bin"
  : >"$recording_opener_dir/opened"
  cat >"$recording_opener_dir/bin/xdg-open" <<EOF
#!/bin/sh
env >'$recording_opener_dir/opener-env'
printf '%s\n' "\$*" >>'$recording_opener_dir/opened'
EOF
  chmod 755 "$recording_opener_dir/bin/xdg-open"
  # What the scan below looks for, in a file: a pattern on grep's own command
  # line would find grep itself.
  printf '%s\n' "$recording_opener_dir/bin/xdg-open" >"$recording_opener_dir/opener-path"
  export PATH="$recording_opener_dir/bin:$PATH"
}

recording_opener_requests() { wc -l <"$recording_opener_dir/opened"; }

# An opener runs as "/bin/sh DIR/bin/xdg-open ADDRESS". The program starts it
# detached and returns once it runs, so when the program has ended, or a
# click's handler has returned, every opener it started is found here or has
# written its line.
recording_opener_running() {
  grep -qsaF -f "$recording_opener_dir/opener-path" /proc/[0-9]*/cmdline
}
recording_opener_idle() { ! recording_opener_running; }

recording_opener_settle() {
  wait_until 10 recording_opener_idle || {
    echo "waited 10 s for the recording opener to finish; it still runs" >&2
    return 1
  }
}
