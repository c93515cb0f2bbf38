#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program under Xvfb and openbox, driven from outside as a user would:
# window manager hints, geometry, typing a diameter with xdotool, and the
# texts a screen reader gets over AT-SPI and a screenshot shows.
# Usage: window_e2e.sh PATH/TO/wiretools   (runs itself in a session of its own)
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_session.sh
source "$here/e2e_session.sh"
x_session_skip_without_tools
require_tools xdotool xwininfo import compare wmctrl
e2e_session "$@"

x_session_start
start_a11y_bus
# Qt's AT-SPI bridge asks the bus whether a reader runs; there is none here.
# BROWSER: the vendor link on closing goes to a program that does nothing.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 BROWSER=true x_session_run "$program"
app_pid=${x_session_pids[-1]}
window=$(x_session_find_window 'Zanderpol')
started=$SECONDS

# The program's promotional notice comes up, application-modal, at the 22nd
# clock tick; on a busy machine this test may still be running then. The
# window takes no close request and shows no change while it is up, so the
# waits below that can meet it close it first, as a user would.
notice_box='^导线换算程序$'
dismiss_notice() {
  find_window "$notice_box" || return 0
  echo "-- closing the notice that came up after $((SECONDS - started)) s"
  press_in_window "$found_window" Return
  wait_until 10 no_window "$notice_box" || {
    echo "waited 10 s for the notice to close after Return; it stayed" >&2
    return 1
  }
}

tree() { /usr/bin/python3 "$here/atspi_dump.py" wiretools; }
# The window takes the keys a little after xdotool sent them: the checks
# wait for the answers with eventually.
# The text of the field a reader announces by this name.
field() { tree | awk -F'\t' -v name="$1" '$1 == "text" && $2 == name { print $3; exit }'; }
extents() { tree | awk -F'\t' -v role="$1" -v name="$2" '$1 == role && $2 == name { print $4; exit }'; }

client_known() { [ -n "$(extents filler '')" ]; }
wait_until 20 client_known || {
  echo "waited 20 s for the window's client area to reach the screen reader over AT-SPI; it did not" >&2
  exit 1
}

# ---- frame and window manager hints
check "window name" "$(xprop -id "$window" _NET_WM_NAME)" \
  '_NET_WM_NAME(UTF8_STRING) = "导线换算程序 作者：Zanderpol"'
# A normal window: window managers activate it when it maps.
check "window type" "$(xprop -id "$window" _NET_WM_WINDOW_TYPE)" \
  '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL'
check "no taskbar button" "$(xprop -id "$window" _NET_WM_STATE | grep -o _NET_WM_STATE_SKIP_TASKBAR)" \
  _NET_WM_STATE_SKIP_TASKBAR
# Motif functions: move, resize (not granted, see the size hints), close; no
# minimise (8) and no maximise (16).
motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //')
functions=$(echo "$motif" | cut -d, -f2 | tr -d ' ')
check "no minimise or maximise function" "$((functions & 0x18))" 0
check "close function" "$((functions & 0x20))" 32
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
check "window manager allows no resizing" "$(echo "$actions" | grep -c -E 'RESIZE|MAXIMIZE' || true)" 0

width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
height=$(xwininfo -id "$window" | awk '/Height:/ { print $2 }')
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
check "fixed size" "$(echo "$hints" | grep -c "minimum size: $width by $height")$(echo "$hints" | grep -c "maximum size: $width by $height")" 11
client=$(extents filler '')
menu=$(extents 'menu bar' '')
IFS=, read -r client_x client_y client_w client_h <<<"$client"
IFS=, read -r _ _ _ menu_h <<<"$menu"
check "client area 7530 x 8640 twips at 96 dpi" "${client_w}x${client_h}" 502x576
check "window is the menu bar and the client area" "${width}x${height}" "502x$((576 + menu_h))"

# A field's place in the client area, in pixels.
place() {
  local x y w h
  IFS=, read -r x y w h <<<"$(extents text "$1")"
  echo "$((x - client_x)),$((y - client_y)),$w,$h"
}
check "TxtWireD place" "$(place '漆包线 线径mm ф')" 104,152,81,18
check "TxtAwg place" "$(place '漆包线 AWG')" 104,320,81,18
check "TxtHftMax place" "$(place '趋表效应 最大线径及厚度')" 408,72,81,18
check "TxtFoilDCR place" "$(place 'Foil 电阻R(Ω)')" 400,496,81,18

# ---- tooltips: the web address on the logo and the contact lines only (links
# to a screen reader, which reads the tooltip as their description)
description() { tree | awk -F'\t' -v role="$1" -v name="$2" '$1 == role && $2 == name { print $6; exit }'; }
check "logo tooltip" "$(description link 'Grelk Vorlani')" http://www.grelk.example
check "web line tooltip" "$(description link 'Http://www.grelk.example')" \
  http://www.grelk.example
check "no tooltip on TM" "$(description label TM)" ""
check "no tooltip on a caption" "$(description label '截面积S(mm2)')" ""

# ---- start-up texts
check "TxtWireS after start-up" "$(field '漆包线 截面积S(mm2)')" 0.000
check "TxtWireWeig after start-up" "$(field '漆包线 重量We(g)')" 0.000000
check "TxtWireOM after start-up" "$(field '漆包线 导体电阻Ω.M')" ""
check "CmbWire after start-up" "$(field '漆包线 线材')" 铜线

# ---- keyboard focus, as a reader reports it; the keys go through the X
# server (XTEST) to the window the window manager activated.
# The notice may have come up by now (a loaded machine, a sanitizer build)
# and hold the focus: closed first, as a user would.
focus_window() { dismiss_notice && x_session_focus "$window"; }
wait_until 60 focus_window || { echo "waited 60 s to give the window the keyboard focus" >&2; exit 1; }
focused() { tree | awk -F'\t' '$1 == "text" && $5 == "focused" { print $2; exit }'; }
tab_order=("漆包线 线径mm ф" "漆包线 截面积S(mm2)" "漆包线 导体电阻Ω.M" "漆包线 线材"
  "漆包线 长度L(M)" "漆包线 重量We(g)" "漆包线 电阻R(Ω)" "Litz线 线径mm ф" "趋表效应 频率KHz"
  "趋表效应 趋表深度mm" "趋表效应 最大线径及厚度" "Litz线 股数 P" "Litz线 截面积S(mm2)"
  "Litz线 长度L(M)" "Litz线 电阻R(Ω)" "Litz线 重量We(g)" "Foil 厚度(mm)" "Foil 宽度(mm)"
  "Foil 重量We(g)" "Foil 电阻R(Ω)" "Foil 长度L(M)" "Foil 截面积S(mm2)" "漆包线 AWG")
check "focus at start" "$(eventually "${tab_order[0]}" focused)" "${tab_order[0]}"

# The notice comes up every 22 ticks, modal, and takes the keys and clicks
# meant for the window while it is shown; under load a step can meet it.
# act_until DONE ACT...: runs ACT and waits up to 10 s for DONE. When the
# notice came up meanwhile, closes it; DONE may still hold (the keys landed
# before it). Otherwise ACT runs again, up to three times, so each ACT must
# be safe to repeat until DONE holds.
done_unless_notice() { find_window "$notice_box" || "$1"; }
act_until() {
  local done=$1
  shift
  for _ in 1 2 3; do
    dismiss_notice || return 1
    "$@"
    if wait_until 10 done_unless_notice "$done"; then
      find_window "$notice_box" || return 0
      dismiss_notice || return 1
      wait_until 5 "$done" && return 0
    fi
  done
  return 1
}
# The focus has moved on from $from (and is on a field or the list).
from=
focus_moved() { now=$(focused); [ -n "$now" ] && [ "$now" != "$from" ]; }
focus_on() { [ "$(focused)" = "$wanted" ]; }
# The focus once no notice holds it: the notice can come up right after a
# step, and the focus comes back a moment after it has closed.
dismiss_notice_aside() { dismiss_notice >&2; }
settled_focus() { eventually_first=dismiss_notice_aside eventually "$wanted" focused; }
field_shows() { [ "$(field "$field_name")" = "$wanted" ]; }
# Replaces the focused field's text with TEXT and presses Enter.
enter_text() {
  xdotool key ctrl+a
  xdotool type --delay 50 "$1"
  xdotool key Return
}

visited=()
now=${tab_order[0]}
for ((i = 1; i <= ${#tab_order[@]}; i++)); do
  from=$now
  act_until focus_moved xdotool key Tab || now="(no move from $from)"
  visited+=("$now")
done
expected=("${tab_order[@]:1}" "${tab_order[0]}")
check "23 Tabs around the window" "${visited[*]}" "${expected[*]}"
wanted=${tab_order[22]}
act_until focus_on xdotool key shift+Tab
check "Shift+Tab from the first field" "$(settled_focus)" "${tab_order[22]}"
wanted=${tab_order[0]}
act_until focus_on xdotool key Tab
check "and Tab back" "$(settled_focus)" "${tab_order[0]}"

# ---- a diameter typed where the focus starts, then Enter; the field's text
# is selected first, so that a second try types it afresh
field_name='漆包线 截面积S(mm2)' wanted=0.785
act_until field_shows enter_text 1
check "TxtWireD typed" "$(eventually 1 field '漆包线 线径mm ф')" 1
check "TxtWireS" "$(eventually 0.785 field '漆包线 截面积S(mm2)')" 0.785
check "TxtWireOM" "$(eventually 0.022293 field '漆包线 导体电阻Ω.M')" 0.022293
check "TxtWireWeig" "$(eventually 7.025750 field '漆包线 重量We(g)')" 7.025750
check "TxtWireDCR" "$(eventually 0.022293 field '漆包线 电阻R(Ω)')" 0.022293
check "TxtAwg" "$(eventually "18.2# " field '漆包线 AWG')" "18.2# "
check "TxtFoilS" "$(eventually 0.785 field 'Foil 截面积S(mm2)')" 0.785

# ---- a click into the length field, a new length, Enter
IFS=, read -r x y w h <<<"$(extents text '漆包线 长度L(M)')"
wanted='漆包线 长度L(M)'
act_until focus_on xdotool mousemove "$((x + w / 2))" "$((y + h / 2))" click 1
check "the click focuses TxtWireLeng" "$(settled_focus)" '漆包线 长度L(M)'
field_name='漆包线 重量We(g)' wanted=14.051500
act_until field_shows enter_text 2
check "TxtWireWeig for 2 m" "$(eventually 14.051500 field '漆包线 重量We(g)')" 14.051500
check "TxtWireDCR for 2 m" "$(eventually 0.044586 field '漆包线 电阻R(Ω)')" 0.044586

# ---- the screen shows the same: TxtWireS and TxtFoilS hold the same text in
# fields of the same size, so their pictures agree pixel for pixel once both
# are painted; an empty field of that size looks different.
crop() {
  local x y w h
  IFS=, read -r x y w h <<<"$(extents text "$1")"
  convert "$work/screen.png" -crop "$((w - 4))x$((h - 4))+$((x + 2))+$((y + 2))" +repage "$2"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
wire_and_foil_alike() {
  dismiss_notice
  import -window root "$work/screen.png"
  crop '漆包线 截面积S(mm2)' "$work/wire_s.png"
  crop 'Foil 截面积S(mm2)' "$work/foil_s.png"
  [ "$(differing "$work/wire_s.png" "$work/foil_s.png")" = 0 ]
}
if wait_until 10 wire_and_foil_alike; then
  echo "ok   TxtWireS and TxtFoilS look alike"
else
  echo "FAIL TxtWireS and TxtFoilS: waited 10 s for them to look alike; they differ in $(differing "$work/wire_s.png" "$work/foil_s.png") pixels"
  failures=$((failures + 1))
fi
crop 'Litz线 截面积S(mm2)' "$work/litz_s.png"
if [ "$(differing "$work/wire_s.png" "$work/litz_s.png")" == 0 ]; then
  echo "FAIL TxtWireS shows no text on the screen"
  failures=$((failures + 1))
else
  echo "ok   TxtWireS shows its text on the screen"
fi

# ---- the close button: Unload, then the program ends
program_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
# The close request again after a notice took it.
closed_by_window_manager() {
  if find_window "$notice_box"; then
    dismiss_notice
    wmctrl -i -c "$window"
  fi
  program_gone
}
dismiss_notice
wmctrl -i -c "$window"
if wait_until 10 closed_by_window_manager; then
  status=0
  wait "$app_pid" || status=$?
  x_session_forget "$app_pid"
else
  status="still running 10 s after the close request"
fi
check "closing the window ends the program" "$status" 0

keep_screenshot() {
  echo "screenshot kept as ${TMPDIR:-/tmp}/wiretools_e2e.png"
  cp "$work/screen.png" "${TMPDIR:-/tmp}/wiretools_e2e.png" 2>/dev/null || true
}
e2e_keep=keep_screenshot
e2e_result "under openbox"
