# A private X display with a window manager, for driving the real window.
# Sourced by the end-to-end test and by scripts/screenshot.
# shellcheck shell=bash

x_session_pids=()

# Ends every process the session started, the program first.
x_session_stop() {
  local pid
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    pid=${x_session_pids[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${x_session_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  x_session_pids=()
  [ -z "${x_session_dir:-}" ] || rm -rf "$x_session_dir"
}

# Starts Xvfb on a free display (it picks the number itself) and openbox on
# it; exports DISPLAY. Fails when either does not come up within 20 s.
x_session_start() {
  x_session_dir=$(mktemp -d)
  local fifo=$x_session_dir/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$fifo" &
  x_session_pids+=($!)
  local number
  if ! read -r -t 20 number <"$fifo"; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$number
  # No session manager, no config of the user's: the stock openbox.
  openbox --sm-disable --config-file /dev/null >/dev/null 2>&1 &
  x_session_pids+=($!)
  local i
  for ((i = 0; i < 100; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    sleep 0.2
  done
  echo "openbox did not start on $DISPLAY" >&2
  return 1
}

# Starts the program; its pid goes last, so it is stopped first.
x_session_run() {
  "$@" &
  x_session_pids+=($!)
}

# The id of the visible top-level window whose name matches, within 20 s.
x_session_find_window() {
  local name=$1 id i
  for ((i = 0; i < 100; i++)); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  echo "no window named '$name' appeared" >&2
  return 1
}
