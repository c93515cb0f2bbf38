# A private X display with a window manager, for driving the real window:
# Xvfb on a display number it picks itself (-displayfd, so tests running in
# parallel never clash) and a window manager with its stock settings.
# Sourced by the end-to-end test, the shell tests and scripts/screenshot.
#
# Settings, read by x_session_start:
#   x_session_wm      openbox (default), mutter, xfwm4 or none
#   x_session_screen  width x height x depth, 1024x768x24 unless set
#   x_session_dir     where the logs go; a new directory unless set
# shellcheck shell=bash

x_session_pids=()
x_session_owns_dir=false
# The exit status of a test that cannot get its tools (ctest's SKIP_RETURN_CODE).
readonly x_session_skip_status=77

# Ends every process the session started, newest (the program) first; removes
# the session's directory unless the caller gave it.
x_session_stop() {
  local pid i
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    pid=${x_session_pids[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${x_session_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  x_session_pids=()
  if [ "$x_session_owns_dir" = true ] && [ -n "${x_session_dir:-}" ]; then
    rm -rf "$x_session_dir"
  fi
}

# The programs the session needs for x_session_wm, one a line.
x_session_tools() {
  echo Xvfb
  echo xprop
  case ${x_session_wm:-openbox} in
    openbox) echo openbox ;;
    mutter) echo mutter; echo dbus-daemon ;;
    xfwm4) echo xfwm4; echo dbus-daemon; echo xfconf-query ;;
    none) ;;
  esac
}

# Prints why the session cannot start here (an unknown x_session_wm, a tool
# that is not installed) and fails; succeeds silently when it can.
x_session_check_tools() {
  case ${x_session_wm:-openbox} in
    openbox | mutter | xfwm4 | none) ;;
    *)
      echo "x_session_wm is '$x_session_wm'; it must be openbox, mutter, xfwm4 or none" >&2
      return 1
      ;;
  esac
  local tool
  while read -r tool; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed (needed for an X session with window manager ${x_session_wm:-openbox})" >&2
      return 1
    fi
  done < <(x_session_tools)
}

# For a test: exits with the skip status, saying why, when the session's tools
# are missing.
x_session_skip_without_tools() {
  local why
  if ! why=$(x_session_check_tools 2>&1); then
    echo "SKIP: $why" >&2
    exit "$x_session_skip_status"
  fi
}

# Whatever the caller's environment holds, what runs in the session talks to
# this X server: the xcb platform for Qt, X11 for GTK, no Wayland, no
# desktop's theme or scaling.
x_session_choose_platform() {
  export QT_QPA_PLATFORM=xcb
  export GDK_BACKEND=x11
  unset WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
    QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
    QT_ENABLE_HIGHDPI_SCALING QT_DEVICE_PIXEL_RATIO QT_FONT_DPI
}

# The window manager's check window (_NET_SUPPORTING_WM_CHECK on the root,
# pointing at a window that names itself the same way), when one manages the
# display; fails otherwise.
x_session_wm_check_window() {
  local root own
  root=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
  root=${root##*window id # }
  [[ $root == 0x* ]] || return 1
  own=$(xprop -id "$root" _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
  [ "${own##*window id # }" = "$root" ] || return 1
  echo "$root"
}

# Starts a private session bus for the window manager alone (mutter and xfwm4
# read their settings over D-Bus); sets x_session_wm_bus. The bus and the
# settings daemon it starts use an empty configuration folder, so the window
# manager runs with its stock settings, not the user's.
x_session_start_wm_bus() {
  local fifo=$x_session_dir/busfd
  mkdir -p "$x_session_dir/wm-config"
  mkfifo "$fifo"
  XDG_CONFIG_HOME=$x_session_dir/wm-config dbus-daemon --session --nofork --nopidfile \
    --print-address=3 3>"$fifo" >"$x_session_dir/wm-bus.log" 2>&1 &
  x_session_pids+=($!)
  # dbus-daemon writes its address once it accepts connections.
  if ! read -r -t 20 x_session_wm_bus <"$fifo"; then
    rm -f "$fifo"
    echo "the window manager's D-Bus session bus did not start within 20 s: $(cat "$x_session_dir/wm-bus.log")" >&2
    return 1
  fi
  rm -f "$fifo"
}

# Starts x_session_wm in the background with its stock settings.
x_session_start_wm() {
  local log=$x_session_dir/wm.log
  case ${x_session_wm:-openbox} in
    openbox)
      # No session manager and not the user's settings: the stock openbox.
      openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$log" 2>&1 &
      ;;
    mutter)
      x_session_start_wm_bus || return 1
      # --x11: a window manager of this X server, not a Wayland compositor.
      # GSETTINGS_BACKEND=memory: the schemas' defaults, not the user's.
      # GTK_A11Y=none: mutter 48's frames client (mutter-x11-frames, GTK 4)
      # would otherwise start an accessibility bus on the window manager's
      # bus and announce it on the root window, where a program started
      # later finds it instead of the session's.
      DBUS_SESSION_BUS_ADDRESS=$x_session_wm_bus GSETTINGS_BACKEND=memory \
        XDG_CONFIG_HOME=$x_session_dir/wm-config NO_AT_BRIDGE=1 GTK_A11Y=none \
        mutter --x11 --replace --sm-disable >"$log" 2>&1 &
      ;;
    xfwm4)
      x_session_start_wm_bus || return 1
      # xfwm4 reads its settings from xfconfd, which the bus starts.
      DBUS_SESSION_BUS_ADDRESS=$x_session_wm_bus XDG_CONFIG_HOME=$x_session_dir/wm-config \
        NO_AT_BRIDGE=1 xfwm4 --replace >"$log" 2>&1 &
      ;;
    none) return 0 ;;
  esac
  x_session_wm_pid=$!
  x_session_pids+=("$x_session_wm_pid")
}

# The window manager manages the display, or has ended (for wait_until).
x_session_wm_settled() {
  ! kill -0 "$x_session_wm_pid" 2>/dev/null || x_session_wm_check_window >/dev/null
}

# Waits until the window manager manages the display; fails at once when it
# ends, and after 20 s.
x_session_wait_for_wm() {
  local wm=${x_session_wm:-openbox}
  [ "$wm" != none ] || return 0
  if ! wait_until 20 x_session_wm_settled; then
    echo "waited 20 s for $wm to manage $DISPLAY (a live _NET_SUPPORTING_WM_CHECK window); it did not: $(cat "$x_session_dir/wm.log")" >&2
    return 1
  fi
  if ! kill -0 "$x_session_wm_pid" 2>/dev/null; then
    local status=0
    wait "$x_session_wm_pid" || status=$?
    echo "$wm ended with status $status before it managed $DISPLAY: $(cat "$x_session_dir/wm.log")" >&2
    return 1
  fi
}

# Starts Xvfb with one screen of x_session_screen at 96 dots per inch, then
# x_session_wm, exports DISPLAY and chooses the X11 platforms. Their logs go
# to x_session_dir. Fails with the skip status when a tool is missing, and
# with 1 when Xvfb or the window manager does not come up within 20 s.
x_session_start() {
  x_session_check_tools || return "$x_session_skip_status"
  local screen=${x_session_screen:-1024x768x24}
  if [ -z "${x_session_dir:-}" ]; then
    x_session_dir=$(mktemp -d)
    x_session_owns_dir=true
  fi
  local fifo=$x_session_dir/displayfd
  mkfifo "$fifo"
  # Xvfb writes the display number to fd 3 once it accepts clients.
  # -noreset: by default an X server resets when its last client leaves and
  # turns clients away meanwhile, so a window manager that connected just as
  # some short-lived client left found no display.
  Xvfb -displayfd 3 -noreset -screen 0 "$screen" -dpi 96 -nolisten tcp \
    3>"$fifo" >"$x_session_dir/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  local number
  if ! read -r -t 20 number <"$fifo"; then
    rm -f "$fifo"
    echo "waited 20 s for Xvfb to accept clients; it did not: $(cat "$x_session_dir/xvfb.log")" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=:$number
  x_session_choose_platform
  x_session_start_wm || return 1
  x_session_wait_for_wm
}

# Starts a program in the background; the newest is stopped first.
x_session_run() {
  "$@" &
  x_session_pids+=($!)
}

# x_session_forget PID: a process of the session that ended and was waited for.
x_session_forget() {
  local gone=$1 kept=() pid
  for pid in "${x_session_pids[@]}"; do
    [ "$pid" = "$gone" ] || kept+=("$pid")
  done
  x_session_pids=("${kept[@]}")
}

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# fails once SECONDS have passed without. The caller says what it waited for.
wait_until() {
  local limit=$1 deadline
  shift
  deadline=$(( ${EPOCHREALTIME//[!0-9]/} + limit * 1000000 ))
  until "$@"; do
    [ "${EPOCHREALTIME//[!0-9]/}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# x_session_window_shown ID: the window is mapped and viewable and, with a
# window manager, managed by it (ICCCM's WM_STATE says so).
x_session_window_shown() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
  [ "${x_session_wm:-openbox}" = none ] && return 0
  xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}

# x_session_named_windows REGEX: the visible windows of the program (WM_CLASS
# wiretools) whose name matches. A window manager's own windows are left out:
# mutter 48 draws the frames of X11 windows in a client of its own
# (mutter-x11-frames), whose frame windows carry the framed window's name.
x_session_named_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    if xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '= "wiretools", "wiretools"$'; then
      echo "$id"
    fi
  done
}

# find_window REGEX: sets found_window to the first window whose name matches
# and that is shown.
find_window() {
  local id
  found_window=
  for id in $(x_session_named_windows "$1"); do
    if x_session_window_shown "$id"; then
      found_window=$id
      return 0
    fi
  done
  return 1
}

# window_count REGEX: how many shown windows' names match.
window_count() {
  local id count=0
  for id in $(x_session_named_windows "$1"); do
    if x_session_window_shown "$id"; then
      count=$((count + 1))
    fi
  done
  echo "$count"
}

# no_window REGEX: no shown window's name matches (for wait_until).
no_window() { [ "$(window_count "$1")" -eq 0 ]; }

# The id of the shown top-level window whose name matches, within 60 s (a
# bound on a failure: a start under a sanitizer on a loaded machine takes
# seconds).
x_session_find_window() {
  if ! wait_until 60 find_window "$1"; then
    echo "waited 60 s for a window named '$1' to be shown (mapped, and managed by ${x_session_wm:-openbox}); none was" >&2
    return 1
  fi
  echo "$found_window"
}

# x_session_has_focus ID: the window is the X input focus (and, with a window
# manager, its active window).
x_session_has_focus() {
  [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ] || return 1
  [ "${x_session_wm:-openbox}" = none ] && return 0
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# x_session_focus ID: asks the window manager to activate the window (without
# one, gives it the input focus) and waits up to 10 s until it has the focus.
x_session_focus() {
  local i
  for ((i = 0; i < 5; i++)); do
    if [ "${x_session_wm:-openbox}" = none ]; then
      xdotool windowfocus "$1" 2>/dev/null || true
    else
      xdotool windowactivate "$1" 2>/dev/null || true
    fi
    if wait_until 2 x_session_has_focus "$1"; then
      return 0
    fi
  done
  echo "waited 10 s for window $1 to get the keyboard focus; it did not (focus is on $(xdotool getwindowfocus -f 2>&1))" >&2
  return 1
}

# press_in_window WINDOW KEY: gives the window the focus and types the key
# through XTEST (a key sent to a window directly is a synthetic event, which
# applications may ignore).
press_in_window() {
  x_session_focus "$1" || return 1
  xdotool key "$2"
}
