#!/usr/bin/env bash
# The real program: "关闭" asks once to open the vendor address, shows the
# farewell box, and ends with status 0 once the box is closed with Return,
# without a second request from Unload.
# shellcheck source=window_fixture.sh
source "$(dirname "$0")/window_fixture.sh"
require_program
start_x_session
install_recording_opener
start_program

note "关闭"
click_menu "$kCloseMenuX"
wait_until 10 find_window "$kBoxName" || fail "no farewell box"
box_id=$found_window
expect_requests 1
screenshot farewell
expect_running
[ "$(window_count "$kBoxName")" -eq 1 ] || fail "more than one box"

note "Return on the farewell box"
press_in_window "$box_id" Return
expect_exit_status_zero 10
expect_requests 1
