#!/usr/bin/env bash
# The real program: one request to open the vendor address per click on the
# logo, a contact line and "长度L(M)" of the enamelled-wire panel, none for the
# Litz panel's "长度L(M)"; the window manager's close request (the close
# button) gives one more request, and the process ends with status 0.
# shellcheck source=window_fixture.sh
source "$(dirname "$0")/window_fixture.sh"
require_program
start_x_session
install_recording_opener
start_program

note "logo"
click_client "${kLogoAt[@]}"
expect_requests 1
note "company contact line"
click_client "${kCompanyLineAt[@]}"
expect_requests 2
note "web address line"
click_client "${kWebLineAt[@]}"
expect_requests 3
note "长度L(M) of the enamelled-wire panel"
click_client "${kWireLengthCaptionAt[@]}"
expect_requests 4
note "长度L(M) of the Litz panel opens nothing"
click_client "${kLitzLengthCaptionAt[@]}"
expect_requests 4
screenshot after-clicks
expect_running

note "close button"
close_by_window_manager
expect_exit_status_zero 10
# A farewell box would hold the process; Unload asked once.
expect_requests 5
