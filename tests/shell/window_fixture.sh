# The shell tests' fixture: the real wiretools program on the private X
# session of tests/support/x_session.sh, where its window is, where to click,
# and an xdg-open that records what the program asks to open. Sourced by the
# test scripts; everything they start is stopped on exit, also when a check
# fails.
# shellcheck shell=bash source-path=SCRIPTDIR
# The constants and settings here are for the scripts that source this file.
# shellcheck disable=SC2034
set -euo pipefail
# Whatever the caller's locale: the window's texts are UTF-8, and xprop and
# xdotool read and print them as text only in a UTF-8 locale.
export LC_ALL=C.UTF-8

# shellcheck source=../support/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

# The program: the script's first argument, or WIRETOOLS from the environment.
WIRETOOLS=${1:-${WIRETOOLS:-}}

readonly kSkip=$x_session_skip_status
readonly kVendorUrl="http://www.grelk.example"
readonly kWindowName="^导线换算程序 作者：Zanderpol\$"
readonly kBoxName="^导线换算程序\$"
# Client area of the window at 96 dots per inch (7530 x 8640 twips).
readonly kClientWidth=502
readonly kClientHeight=576

# Debian's ImageMagick 6, by path: only its tools are meant here.
readonly im_convert=/usr/bin/convert
readonly im_compare=/usr/bin/compare
readonly im_import=/usr/bin/import

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/wiretools-shell.XXXXXX")
chmod 755 "$work_dir"
cleanup_commands=()

# Stops what was started (every process goes through x_session_run), newest
# first; keeps the work directory (logs, screenshots) when the test failed.
finish() {
  local status=$? i
  trap - EXIT
  for ((i = ${#cleanup_commands[@]} - 1; i >= 0; i--)); do
    eval "${cleanup_commands[i]}" || true
  done
  x_session_stop
  if [ "$status" -eq 0 ] || [ "$status" -eq "$kSkip" ]; then
    rm -rf "$work_dir"
  else
    echo "logs and screenshots kept in $work_dir" >&2
  fi
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
  echo "FAIL: $*" >&2
  # The notice comes up at the 22nd tick, application-modal: a test still
  # running then finds the window deaf to clicks and close requests.
  if [ -n "${app_started:-}" ] && [ -n "${DISPLAY:-}" ] && find_window "$kBoxName" 2>/dev/null; then
    echo "      (a box titled like the notice is up, $((SECONDS - app_started)) s after the program started)" >&2
  fi
  exit 1
}

note() { echo "-- $*"; }

# The private display, its logs in the work directory (kept on failure).
start_x_session() {
  x_session_dir=$work_dir
  x_session_screen=1280x1024x24
  local status=0
  x_session_start || status=$?
  [ "$status" -ne "$x_session_skip_status" ] || exit "$kSkip"
  [ "$status" -eq 0 ] || fail "no X session"
}

# shellcheck source=../support/recording_opener.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/recording_opener.sh"

# The recording xdg-open, first on PATH: one request a line in $opened_log.
install_recording_opener() {
  recording_opener_install "$work_dir"
  opened_log="$work_dir/opened"
}

request_count() { recording_opener_requests; }

# requests_at_least N: N or more requests so far (for wait_until).
requests_at_least() { [ "$(request_count)" -ge "$1" ]; }

# expect_requests N: exactly N requests, all for the vendor address. Waits for
# the detached openers to write, and for every one started to finish.
expect_requests() {
  local expected=$1
  wait_until 10 requests_at_least "$expected" ||
    fail "waited 10 s for $expected request(s) to open the address; got $(request_count)"
  recording_opener_settle || fail "the recording opener did not finish"
  [ "$(request_count)" -eq "$expected" ] ||
    fail "expected $expected request(s) to open the address, got $(request_count): $(cat "$opened_log")"
  if grep -v -x -F "$kVendorUrl" "$opened_log" >/dev/null; then
    fail "a request for another address: $(cat "$opened_log")"
  fi
}

# Starts the program; sets app_pid, window_id and the client area's origin
# (client_x, client_y) in screen coordinates.
start_program() {
  mkdir -p "$work_dir/runtime"
  chmod 700 "$work_dir/runtime"
  # The session chose the xcb platform.
  XDG_RUNTIME_DIR="$work_dir/runtime" QT_FONT_DPI=96 LANG=C.UTF-8 \
    x_session_run "$WIRETOOLS" >"$work_dir/program.log" 2>&1
  app_pid=${x_session_pids[-1]}
  app_started=$SECONDS
  window_id=$(x_session_find_window "$kWindowName") || fail "the window was not shown: $(cat "$work_dir/program.log")"
  measure_window
}

# The window holds the menu bar above the client area; the client area fills
# the rest, so its top is the window's height less the client height.
measure_window() {
  local x y width height
  x=$(xwininfo -id "$window_id" | sed -n 's/^ *Absolute upper-left X: *//p')
  y=$(xwininfo -id "$window_id" | sed -n 's/^ *Absolute upper-left Y: *//p')
  width=$(xwininfo -id "$window_id" | sed -n 's/^ *Width: *//p')
  height=$(xwininfo -id "$window_id" | sed -n 's/^ *Height: *//p')
  [ "$width" -eq "$kClientWidth" ] ||
    fail "window is $width pixels wide, not $kClientWidth: the logical DPI is not 96"
  [ "$height" -gt "$kClientHeight" ] || fail "window is only $height pixels high"
  window_x=$x
  window_y=$y
  menu_height=$((height - kClientHeight))
  client_x=$x
  client_y=$((y + menu_height))
}

# click_client X Y: a left click at client-area pixel (X, Y).
click_client() {
  xdotool mousemove --sync $((client_x + $1)) $((client_y + $2)) click 1
}

# click_menu X: a left click in the menu bar at pixel X, halfway down.
click_menu() {
  xdotool mousemove --sync $((window_x + $1)) $((window_y + menu_height / 2)) click 1
}

# twips TWIPS: pixels at 96 dots per inch.
twips() { echo $(($1 / 15)); }

# screenshot NAME: the whole screen as $work_dir/NAME.png.
screenshot() {
  "$im_import" -display "$DISPLAY" -window root "$work_dir/$1.png"
}

# client_crop SHOT NAME X Y W H: a part of the client area of a screenshot.
client_crop() {
  "$im_convert" "$work_dir/$1.png" -crop "$5x$6+$((client_x + $3))+$((client_y + $4))" +repage \
    "$work_dir/$2.png"
}

# differing_pixels A B: the number of pixels in which two images differ.
differing_pixels() {
  "$im_compare" -metric AE "$work_dir/$1.png" "$work_dir/$2.png" null: 2>&1 || true
}

# Sends the window manager's close request (WM_DELETE_WINDOW), as the close
# button does.
close_by_window_manager() {
  wmctrl -i -c "$window_id"
}

# expect_exit_status_zero SECONDS: the program ends within SECONDS, status 0.
expect_exit_status_zero() {
  local status=0
  wait_until "$1" program_gone || fail "the program is still running"
  wait "$app_pid" || status=$?
  x_session_forget "$app_pid"
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

program_gone() { ! kill -0 "$app_pid" 2>/dev/null; }

# After a print that went wrong: the window still takes a click (the logo
# asks for the vendor address, the first request) and the close button ends
# the program with status 0 (the second).
expect_window_still_answers() {
  note "the window still answers"
  click_client "${kLogoAt[@]}"
  expect_requests 1
  close_by_window_manager
  expect_exit_status_zero 10
  expect_requests 2
}

expect_running() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended"; }

# The program must be there; a tool that is not installed skips the test.
require_program() {
  if [ -z "${WIRETOOLS:-}" ] || [ ! -x "$WIRETOOLS" ]; then
    fail "no program to test: pass it as the first argument (or WIRETOOLS): ${WIRETOOLS:-unset}"
  fi
  x_session_skip_without_tools
  local tool
  for tool in xdotool wmctrl xwininfo "$im_convert" "$im_compare" "$im_import"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/packages.txt)" >&2
      exit "$kSkip"
    fi
  done
}

# Where the tests click, in client-area pixels at 96 dots per inch (twips / 15),
# a few pixels into each label from its top-left corner.
readonly -a kLogoAt=($((240 / 15 + 40)) $((720 / 15 + 20)))                      # Label5(1)
readonly -a kCompanyLineAt=($((480 / 15 + 30)) $((5640 / 15 + 8)))              # Label6(0)
readonly -a kWebLineAt=($((840 / 15 + 40)) $((7080 / 15 + 8)))                  # Label6(5)
readonly -a kWireLengthCaptionAt=($(((240 + 120) / 15 + 15)) $(((1920 + 1800) / 15 + 6)))  # Label5(0)
readonly -a kLitzLengthCaptionAt=($(((4680 + 120) / 15 + 15)) $(((2160 + 1320) / 15 + 6))) # Label14
readonly -a kWireDiameterAt=($(((240 + 1320) / 15 + 40)) $(((1920 + 360) / 15 + 9)))       # TxtWireD
# The menu bar's two commands, "打印" and "关闭", by their x in the window.
readonly kPrintMenuX=22
readonly kCloseMenuX=60

# Everything below the clock, whose text changes every second.
readonly -a kBelowClockCrop=(0 48 502 528)

# panels_snapshot SHOT NAME: the client area below the clock, with TxtWireD
# (its caret blinks while it has the focus) blacked out.
panels_snapshot() {
  client_crop "$1" "$2" "${kBelowClockCrop[@]}"
  "$im_convert" "$work_dir/$2.png" -fill black \
    -draw "rectangle $(((240 + 1320) / 15 - 2)),$(((1920 + 360) / 15 - 48 - 2)) $(((240 + 1320 + 1215) / 15 + 2)),$(((1920 + 360 + 270) / 15 - 48 + 2))" \
    "$work_dir/$2.png"
}

# panels_repainted: the panels look different from panels-typed-before and
# the same in two screenshots in a row (for wait_until).
panels_repainted() {
  screenshot typed
  panels_snapshot typed panels-typed
  if [ "$(differing_pixels panels-typed-before panels-typed)" = 0 ] ||
     [ ! -f "$work_dir/panels-typed-last.png" ] ||
     [ "$(differing_pixels panels-typed-last panels-typed)" != 0 ]; then
    mv "$work_dir/panels-typed.png" "$work_dir/panels-typed-last.png"
    return 1
  fi
}

# type_wire_diameter TEXT: types into TxtWireD, presses Enter and waits until
# the window shows the results (TEXT must change what the panels show).
type_wire_diameter() {
  screenshot typed-before
  panels_snapshot typed-before panels-typed-before
  rm -f "$work_dir/panels-typed-last.png"
  click_client "${kWireDiameterAt[@]}"
  xdotool type --delay 30 "$1"
  xdotool key Return
  wait_until 10 panels_repainted || fail "waited 10 s for the panels to show the results for the diameter $1"
}
