#!/usr/bin/env bash
# The real program: the promotional notice comes up at the 22nd tick, about 22
# seconds after start; while it stays open the clock goes on and no second
# notice piles up over it (tick 44 passes inside it); closed with Return, the
# program goes on and its close button still ends it with status 0.
# shellcheck source=window_fixture.sh
source "$(dirname "$0")/window_fixture.sh"
require_program
start_x_session
install_recording_opener
start_program
started=$SECONDS

# The clock label at its place, 480, 120 twips.
readonly -a kClockCrop=(0 0 360 48)

# Due at the 22nd tick: not before the 20th second, whatever the load.
wait_until 60 find_window "$kBoxName" || fail "no notice after $((SECONDS - started)) s"
box_id=$found_window
shown_after=$((SECONDS - started))
note "notice after about $shown_after s"
[ "$shown_after" -ge 20 ] || fail "a box came up $shown_after s after the start, before the 22nd tick"
screenshot notice-open
client_crop notice-open clock-1 "${kClockCrop[@]}"

# The clock goes on behind it.
clock_moved() {
  screenshot notice-later
  client_crop notice-later clock-2 "${kClockCrop[@]}"
  [ "$(differing_pixels clock-1 clock-2)" != 0 ]
}
wait_until 10 clock_moved || fail "the clock stood still behind the notice for 10 s"

# Tick 44 comes 22 s after the notice's tick; the notice stays open 24 s.
note "keeping the notice open past tick 44"
notice_open_long() { [ $((SECONDS - started - shown_after)) -ge 24 ]; }
one_box() { [ "$(window_count "$kBoxName")" -eq 1 ]; }
past_44() { ! one_box || notice_open_long; }
wait_until 40 past_44 || true
one_box || fail "$(window_count "$kBoxName") boxes open at once"
screenshot notice-past-44
expect_running

press_in_window "$box_id" Return
wait_until 5 no_window "$kBoxName" || fail "the notice did not close"
expect_requests 0

close_by_window_manager
expect_exit_status_zero 10
expect_requests 1
