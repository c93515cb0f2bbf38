#!/usr/bin/env bash
# The real program with no printer at all (its CUPS client points at a socket
# where nothing listens): "打印" brings up the Chinese message, the field
# texts stay as they were, and the program goes on.
# shellcheck source=window_fixture.sh
source "$(dirname "$0")/window_fixture.sh"
# shellcheck source=print_checks.sh
source "$(dirname "$0")/print_checks.sh"
require_program
export CUPS_SERVER="$work_dir/no-cups-here.sock"
unset PRINTER LPDEST
start_x_session
install_recording_opener
start_program

enter_diameter 0.5

note "打印"
click_menu "$kPrintMenuX"
wait_until 10 find_window "$kBoxName" || fail "no message about the missing printer"
box_id=$found_window
screenshot no-printer-box
expect_running
press_in_window "$box_id" Return
wait_until 5 no_window "$kBoxName" || fail "the message box did not close"

wait_until 5 panels_unchanged || fail "the window changed on printing (see after-print.png)"

expect_window_still_answers
