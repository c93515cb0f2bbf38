#!/usr/bin/env bash
# The real program prints through "打印" to a private CUPS server that fails
# in one way, given as the second argument:
#   stopped    cupsd stopped with SIGSTOP: the clock goes on ticking, and
#              within 6 s a box names the server that does not answer;
#   rejecting  the default queue refuses jobs (cupsreject): a box names the
#              refusal, and no page comes out;
#   killed     cupsd killed 0.4 s after the click: the page comes out or a
#              box says what happened to it, never nothing.
# In every case the fields stay as they were and the program goes on. The
# box's text is read as a screen reader reads it, over AT-SPI.
# Usage: print_fault_test.sh PROGRAM MODE   (run inside dbus-run-session)
# The expected texts hold the Chinese quotation marks “” of the program's boxes.
# shellcheck disable=SC1110,SC1111
# shellcheck source=window_fixture.sh
source "$(dirname "$0")/window_fixture.sh"
# shellcheck source=private_cups.sh
source "$(dirname "$0")/private_cups.sh"
# shellcheck source=print_checks.sh
source "$(dirname "$0")/print_checks.sh"
mode=${2:-}
case "$mode" in
  stopped | rejecting | killed) ;;
  *) fail "unknown fault '$mode': stopped, rejecting or killed" ;;
esac
require_program
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: printing for real needs root (a private cupsd runs the cups-pdf backend as root);"
  echo "      run the tests as root, as scripts/test does in CI."
  exit "$kSkip"
fi
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "needs a D-Bus session (run inside dbus-run-session)"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi-bus-launcher is missing (at-spi2-core)"

start_private_cups
start_x_session
x_session_run /usr/libexec/at-spi-bus-launcher --launch-immediately
# Qt's AT-SPI bridge asks the bus whether a reader runs; there is none here.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
install_recording_opener
start_program

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# clock_sample N: the clock's part of the client area now, as raw pixels.
clock_sample() {
  screenshot "tick-$1"
  client_crop "tick-$1" "clock-$1" 0 0 "$kClientWidth" 48
  "$im_convert" "$work_dir/clock-$1.png" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

enter_diameter 0.5

case "$mode" in
  stopped)
    kill -STOP "$cupsd_pid"
    expected="打印失败：打印服务器“$CUPS_SERVER”在 5 秒内没有应答。"
    ;;
  rejecting)
    cupsreject -r "test of a refusing queue" "$cups_queue" || fail "cupsreject $cups_queue failed"
    expected="打印失败：打印机“$cups_queue”拒绝接受打印任务。"
    ;;
  killed) expected= ;;
esac

note "打印 ($mode)"
clicked=$(now_ms)
click_menu "$kPrintMenuX"
if [ "$mode" = killed ]; then
  sleep 0.4
  kill -KILL "$cupsd_pid"
fi

box_shown=false
page_out() { [ -n "$(find "$pdf_dir" -maxdepth 1 -name '*.pdf' -size +0)" ]; }
if [ "$mode" = killed ]; then
  box_or_page() { find_window "$kBoxName" || page_out; }
  wait_until 10 box_or_page || fail "cupsd was killed during printing: neither a page nor a box in 10 s"
  # A page that came out just before cupsd went may still be followed by a
  # box: the program had not yet heard that the job was done.
  find_window "$kBoxName" || sleep 1
  if find_window "$kBoxName"; then
    box_shown=true
  fi
else
  # Until the box comes, the clock's pixels are sampled: each new second the
  # window draws shows as a new sample.
  samples=()
  for ((i = 0; i < 30; i++)); do
    if find_window "$kBoxName"; then
      box_shown=true
      break
    fi
    [ $(($(now_ms) - clicked)) -lt 6000 ] || break
    samples+=("$(clock_sample "$i")")
    sleep 0.2
  done
  box_at=$(($(now_ms) - clicked))
  seconds_drawn=$(printf '%s\n' "${samples[@]}" | sort -u | wc -l)
  note "box after ${box_at} ms; the clock showed $seconds_drawn different times meanwhile"
  [ "$box_shown" = true ] || fail "no box within 6 s of 打印 ($mode)"
  if [ "$mode" = stopped ]; then
    [ "$seconds_drawn" -ge 4 ] ||
      fail "the clock stood still while the server was asked ($seconds_drawn times drawn)"
  fi
fi

if [ "$box_shown" = true ]; then
  box_id=$found_window
  screenshot box
  prompt=
  prompt_read() {
    prompt=$(box_prompt)
    [ -n "$prompt" ]
  }
  wait_until 10 prompt_read ||
    fail "no prompt of a print failure box over AT-SPI within 10 s"
  note "the box says: $prompt"
  if [ -n "$expected" ]; then
    [ "$prompt" = "$expected" ] || fail "the box says '$prompt', not '$expected'"
  else
    case "$prompt" in
      打印失败：与打印服务器“"$CUPS_SERVER"”*) ;;
      *) fail "the box does not name the lost server: '$prompt'" ;;
    esac
  fi
  expect_running
  press_in_window "$box_id" Return
  wait_until 5 no_window "$kBoxName" || fail "the message box did not close"
else
  note "the page came out before cupsd went"
fi

wait_until 5 panels_unchanged || fail "the window changed on printing (see after-print.png)"
if [ "$mode" = rejecting ]; then
  [ -z "$(find "$pdf_dir" -maxdepth 1 -name '*.pdf')" ] || fail "a page came out of a rejecting queue"
fi

[ "$mode" != stopped ] || kill -CONT "$cupsd_pid"
expect_window_still_answers
