#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The clock of the real program in one locale, under Xvfb and openbox: the
# text a screen reader gets over AT-SPI holds the time and no stray pattern
# letter, and on the screen the clock is drawn inside its label, which stays
# clear of the skin-effect box and of the brand logo. A Chinese region gets
# the Chinese window, any other the English one.
# Usage: clock_locale_e2e.sh PATH/TO/wiretools LOCALE   (runs itself in a session of its own)
# With WIRETOOLS_KEEP_SHOTS=DIR the screenshot and the crop of the clock stay
# there, to be looked at.
set -euo pipefail

program=$1
locale=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_session.sh
source "$here/e2e_session.sh"
x_session_skip_without_tools
require_tools xdotool import convert
e2e_session "$@"

x_session_start
start_a11y_bus
# The desktop's region as a login session sets it. Qt reads the names from
# the environment; the C library's locale data need not be installed.
LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 BROWSER=true \
  x_session_run "$program"
x_session_find_window 'Zanderpol' >/dev/null

# The window's language follows the region: its clock prefix and the
# skin-effect box's caption.
case $locale in
  zh_*) prefix='现在是：' skin_box='趋表效应' ;;
  *) prefix='Now: ' skin_box='Skin effect' ;;
esac

tree() { /usr/bin/python3 "$here/atspi_dump.py" wiretools; }
row() { tree | awk -F'\t' -v role="$1" -v name="$2" '$1 == role && index($2, name) == 1 { print; exit }'; }

# The first tick comes a second after the start; the next one changes the
# text, by when the label has been drawn with a time.
clock=""
clock_shown() { clock=$(row label "$prefix"); [ -n "$clock" ]; }
wait_until 10 clock_shown || { echo "FAIL no clock label over AT-SPI"; exit 1; }
first=$(cut -f2 <<<"$clock")
clock_ticked() { clock_shown && [ "$(cut -f2 <<<"$clock")" != "$first" ]; }
wait_until 5 clock_ticked || { echo "FAIL the clock did not tick within 5 s: $first"; exit 1; }
text=$(cut -f2 <<<"$clock")
echo "clock text: $text"

# ---- the text: the time in the locale's digits (Latin where no installed
# face draws the Arabic-Indic ones) and nothing else
digits='0-9'
if [ "${locale%%_*}" == ar ] && [ -n "$(fc-list ':charset=0660-0669' family 2>/dev/null)" ]; then
  digits='\u0660-\u0669'
fi
matches() {  # matches REGEX TEXT, in Unicode whatever the caller's locale
  /usr/bin/python3 -c 'import re, sys; sys.exit(0 if re.fullmatch(sys.argv[1], sys.argv[2]) else 1)' "$@"
}
# Where the caption leaves room (the English prefix is shorter), the long
# format keeps the day period of en_US or ar_EG.
# The space before it is the locale data's: a plain one in Qt 6.4's, a narrow
# no-break space (U+202F) in Qt 6.8's.
day_space='( | )'
day_period="(${day_space}(AM|PM|ص|م))?"
if matches "${prefix}[$digits]{1,2}:[$digits]{2}:[$digits]{2}$day_period" "$text"; then
  check "clock shows the time alone" 0 0
else
  check "clock shows the time alone" 1 0 "'$text' is not the time in digits $digits"
fi
time_text=${text#"$prefix"}
time_text=$(sed -E "s/${day_space}(AM|PM)\$//" <<<"$time_text")
stray=$(tr -cd 'A-Za-z' <<<"$time_text")
check "no pattern letter in the clock" "${#stray}" 0 "'$stray' in '$text'"

# ---- the places: the clock clear of the skin-effect box and the logo
IFS=, read -r cx cy cw ch <<<"$(cut -f4 <<<"$clock")"
IFS=, read -r bx _ _ _ <<<"$(row panel "$skin_box" | cut -f4)"
IFS=, read -r _ ly _ _ <<<"$(row link 'Grelk Vorlani' | cut -f4)"
check "clock ends left of the skin-effect box" "$((cx + cw > bx))" 0 \
  "clock $cx+$cw, box at $bx"
check "clock ends above the logo" "$((cy + ch > ly))" 0 "clock $cy+$ch, logo at $ly"

# ---- the screen: in the band of the clock's rows, from its left edge to
# the box, the drawn text lies inside the label's own extents
import -window root "$work/screen.png"
band_w=$((bx - cx))
convert "$work/screen.png" -crop "${band_w}x${ch}+${cx}+${cy}" +repage "$work/clock.png"
# The bounding box of what differs from the background (the band's corner).
ink=$(convert "$work/clock.png" -bordercolor "$(convert "$work/clock.png" -format '%[pixel:p{0,0}]' info:)" \
  -border 1 -fuzz 20% -format '%@' info: 2>/dev/null || true)
echo "ink in the clock's band: $ink (label ${cw}x${ch})"
if [[ $ink =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
  iw=${BASH_REMATCH[1]} ix=$((BASH_REMATCH[3] - 1))
  check "clock text is drawn" "$((iw < cw / 2))" 0 "ink $ink in a label ${cw} wide"
  check "clock text stays in its label" "$((ix + iw > cw))" 0 "ink ends at $((ix + iw)), label at $cw"
else
  check "clock text is drawn" 1 0 "no ink in the clock's band"
fi

if [ -n "${WIRETOOLS_KEEP_SHOTS:-}" ]; then
  mkdir -p "$WIRETOOLS_KEEP_SHOTS"
  cp "$work/screen.png" "$WIRETOOLS_KEEP_SHOTS/clock_$locale.screen.png"
  convert "$work/screen.png" -crop "$((band_w + 40))x$((ch + 20))+${cx}+$((cy - 10))" +repage \
    "$WIRETOOLS_KEEP_SHOTS/clock_$locale.png"
fi

e2e_result "in $locale"
