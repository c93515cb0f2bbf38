#!/usr/bin/env bash
# The real program prints through "打印" to a private CUPS server whose
# default printer is a cups-pdf queue: one page holding the window's image
# with the current field texts, no dialog, and the window stays as it was.
# shellcheck source=window_fixture.sh
source "$(dirname "$0")/window_fixture.sh"
# shellcheck source=private_cups.sh
source "$(dirname "$0")/private_cups.sh"
# shellcheck source=print_checks.sh
source "$(dirname "$0")/print_checks.sh"
require_program
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: printing for real needs root (a private cupsd runs the cups-pdf backend as root);"
  echo "      run the tests as root, as scripts/test does in CI."
  exit "$kSkip"
fi
start_private_cups
start_x_session
install_recording_opener
start_program

enter_diameter 0.5
client_crop before-print window-before 0 0 "$kClientWidth" "$kClientHeight"

note "打印"
click_menu "$kPrintMenuX"
wait_until 60 pdf_written || fail "no PDF from the queue: $(tail -n 20 "$work_dir/cups/log/error_log")"
note "printed: $(basename "$pdf_file")"
pages=$(pdfinfo "$pdf_file" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the PDF has $pages pages"

pdftoppm -png -r 50 -singlefile "$pdf_file" "$work_dir/page-50"
spread=$("$im_convert" "$work_dir/page-50.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "the printed page is blank (spread $spread)"

# The printed image, cut from its white margins and brought to the window's
# size, against the screen: everything below the clock, and the cross-section
# field that Enter filled in, which must match its own text far better than
# the empty strand-diameter field of the Litz panel. Grey levels are
# stretched first: the PDF's colours come out lighter than the screen's.
pdftoppm -png -r 150 -singlefile "$pdf_file" "$work_dir/page-150"
"$im_convert" "$work_dir/page-150.png" -trim +repage -resize "${kClientWidth}x${kClientHeight}!" \
  "$work_dir/printed.png"
levelled() { # SOURCE NAME WIDTHxHEIGHT+X+Y
  "$im_convert" "$work_dir/$1.png" -crop "$3" +repage -colorspace Gray -auto-level "$work_dir/$2.png"
}
rmse() { "$im_compare" -metric RMSE "$work_dir/$1.png" "$work_dir/$2.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true; }
levelled printed printed-panels 502x528+0+48
levelled window-before window-panels 502x528+0+48
whole=$(rmse printed-panels window-panels)
awk -v d="$whole" 'BEGIN { exit !(d < 0.1) }' || fail "the printed page is not the window (RMSE $whole)"
levelled printed printed-wire-s 81x18+104+176
levelled window-before window-wire-s 81x18+104+176
levelled window-before window-empty 81x18+400+160
same=$(rmse printed-wire-s window-wire-s)
other=$(rmse printed-wire-s window-empty)
awk -v a="$same" -v b="$other" 'BEGIN { exit !(a < b / 2) }' ||
  fail "the printed cross-section field does not show its text (RMSE $same against $other)"
note "printed image against the window: RMSE $whole; field $same against empty $other"

# The job as the program handed it to CUPS holds the client area's pixels,
# stored without loss: below the clock, whose second turns, the screen's
# pixels at some moment of a blink of the field's text cursor.
job_submitted || fail "the program's document is not in the spool"
images=$(pdfimages -list "$submitted_file" | tail -n +3)
note "pdfimages -list of the job: $(printf '%s' "$images" | tr -s ' ')"
[ "$(printf '%s\n' "$images" | grep -c .)" = 1 ] || fail "the job holds $(printf '%s\n' "$images" | grep -c .) images, not 1"
read -r _ _ _ width height _ _ _ encoding _ <<<"$images"
[ "$encoding" != jpeg ] || fail "the job's image is stored as JPEG"
[ "${width}x$height" = "${kClientWidth}x$kClientHeight" ] ||
  fail "the job's image is ${width}x$height, not the client area's ${kClientWidth}x$kClientHeight"
pdfimages -png "$submitted_file" "$work_dir/submitted"
"$im_convert" "$work_dir/submitted-000.png" -crop 502x528+0+48 +repage "$work_dir/submitted-panels.png"
fewest=
for ((i = 0; i < 10; i++)); do
  screenshot "blink-$i"
  client_crop "blink-$i" "blink-panels-$i" 0 48 "$kClientWidth" $((kClientHeight - 48))
  differing=$(differing_pixels submitted-panels "blink-panels-$i")
  if [ -z "$fewest" ] || [ "$differing" -lt "$fewest" ]; then
    fewest=$differing
  fi
  [ "$fewest" != 0 ] || break
  sleep 0.15
done
[ "$fewest" = 0 ] || fail "$fewest pixels of the job's image, at the least, differ from the screen's"
title=$(pdfinfo "$submitted_file" | sed -n 's/^Title: *//p')
window_title="导线换算程序 作者：Zanderpol"
[ "$title" = "$window_title" ] || fail "the job's title reads '$title', not '$window_title'"
note "the job's image is the screen's, pixel for pixel; its title reads '$title'"
# The page that came out of the queue holds the same pixels.
pdfimages -png "$pdf_file" "$work_dir/queue-page"
[ -f "$work_dir/queue-page-000.png" ] || fail "no image in the queue's page"
queue_differing=$(differing_pixels submitted-000 queue-page-000)
[ "$queue_differing" = 0 ] || fail "$queue_differing pixels of the queue's page differ from the job's"
note "the queue's page: $(pdfimages -list "$pdf_file" | tail -n +3 | tr -s ' ')"

# The program asks for the job's state every 0.25 s until it ends; a box
# about it would be up within a second of the page.
sleep 1
[ "$(window_count "$kBoxName")" -eq 0 ] || fail "a message box came up on printing"
panels_unchanged || fail "the window changed on printing (see after-print.png)"
expect_running
expect_requests 0

close_by_window_manager
expect_exit_status_zero 10
expect_requests 1
