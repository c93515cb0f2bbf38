# Checks shared by the printing tests: the window's panels before and after
# 打印, and the prompt of the box as a screen reader reads it. Sourced after
# window_fixture.sh.
# shellcheck shell=bash
# work_dir, fail, wait_until and the snapshot helpers come from window_fixture.sh.
# shellcheck disable=SC2154

# enter_diameter TEXT: types a diameter into TxtWireD with Enter and waits
# until the window has drawn the results: the panels differ from before the
# typing and then hold still. Leaves the screenshot before-print and its
# panels in panels-before.
enter_diameter() {
  screenshot before-typing
  panels_snapshot before-typing panels-empty
  type_wire_diameter "$1"
  wait_until 10 results_drawn || fail "the results for the diameter $1 were not drawn within 10 s"
}

results_drawn() {
  screenshot before-print
  panels_snapshot before-print panels-before
  [ "$(differing_pixels panels-empty panels-before)" != 0 ] || return 1
  sleep 0.3
  screenshot settling
  panels_snapshot settling panels-settling
  [ "$(differing_pixels panels-before panels-settling)" = 0 ]
}

# panels_unchanged: the panels as in panels-before. Where a box stood, the
# window repaints only after the box has gone, so callers wait on this.
panels_unchanged() {
  screenshot after-print
  panels_snapshot after-print panels-after
  [ "$(differing_pixels panels-before panels-after)" = 0 ]
}

# box_prompt: the prompt of the program's print failure box, as AT-SPI gives
# it (the text of a label); empty while there is none. Needs the AT-SPI bus
# and the program started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
box_prompt() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../e2e/atspi_dump.py" wiretools 2>/dev/null |
    awk -F '\t' '$1 == "label" && $2 ~ /^打印失败：/ { print $2; exit }'
}
