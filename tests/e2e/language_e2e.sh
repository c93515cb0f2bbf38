#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program's language under Xvfb and openbox, as a screen reader gets
# it over AT-SPI, for the desktop settings in the table below: a Chinese or C
# desktop gets the Chinese window, the same object for object and name for
# name as under C.UTF-8; any other the English window, in which no name or
# text, nor the farewell box of the menu command Close, holds Chinese.
# Usage: language_e2e.sh PATH/TO/wiretools   (runs itself in a session of its own)
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_session.sh
source "$here/e2e_session.sh"
x_session_skip_without_tools
require_tools xdotool
e2e_session "$@"

x_session_start
start_a11y_bus

# Role, name and text of every object, without places, and without the
# clock's time (empty before its first tick) and the tick count (the unnamed field Txt1), which change
# every second.
names() {
  /usr/bin/python3 "$here/atspi_dump.py" wiretools 2>"$work/names.err" |
    awk -F'\t' '$1 == "label" && ($2 == "" || $2 ~ /^现在是：/ || $2 ~ /^Now: /) { print "label\t(the clock)"; next }
                $1 == "text" && $2 == "" { $3 = "(the tick count)" }
                { print $1 "\t" $2 "\t" $3 "\t" $6 }'
}
has_chinese() {  # has_chinese FILE: prints the lines with Chinese characters
  /usr/bin/python3 -c '
import re, sys
for line in open(sys.argv[1], encoding="utf-8"):
    if re.search("[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]", line):
        print(line, end="")' "$1"
}

# start ENV...: the program with exactly these language settings.
start() {
  x_session_run env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 BROWSER=true "$program"
  app_pid=${x_session_pids[-1]}
  x_session_find_window 'Zanderpol' >/dev/null
}
stop() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  x_session_forget "$app_pid"
}
# The tree once it has its last object (the fields of the foil panel), the
# clock has ticked, and two readings in a row agree.
settled_names() {
  local out=$1
  : >"$out.last"
  # shellcheck disable=SC2317 # called by wait_until
  settled() {
    names >"$out" && [ "$(grep -c $'^text\t' "$out")" -ge 23 ] && grep -q '(the clock)' "$out" &&
      cmp -s "$out" "$out.last" && return 0
    cp "$out" "$out.last"
    return 1
  }
  wait_until 10 settled ||
    echo "waited 10 s for the window's objects over AT-SPI to settle: $(cat "$work/names.err")" >&2
}
# The reference: the Chinese window under C.UTF-8.
start LANG=C.UTF-8
atspi wait 'menu item' '关闭' 10 >/dev/null
settled_names "$work/chinese.names"
stop
check "C.UTF-8: the window's caption" \
  "$(awk -F'\t' '$1 == "frame" { print $2; exit }' "$work/chinese.names")" '导线换算程序 作者：Zanderpol'
check "C.UTF-8: menu" "$(awk -F'\t' '$1 == "menu item" { printf "%s,", $2 }' "$work/chinese.names")" '打印,关闭,'
check "C.UTF-8: a field's name" \
  "$(awk -F'\t' '$1 == "text" && $2 == "漆包线 线径mm ф" { print "found" }' "$work/chinese.names")" found

# language: a settings line gets the Chinese (zh) or the English (en) window.
while read -r language settings; do
  if [ -z "$language" ] || [ "${language:0:1}" = "#" ]; then
    continue
  fi
  # shellcheck disable=SC2086 # the settings are words
  set -- $settings
  if [ "$language" = zh ]; then
    start "$@"
    atspi wait 'menu item' '关闭' 10 >/dev/null || true
    settled_names "$work/now.names"
    if diff "$work/chinese.names" "$work/now.names" >"$work/diff"; then
      differences=same
    else
      differences=$(cat "$work/diff")
    fi
    check "$settings: the Chinese window, as under C.UTF-8" "$differences" same
    stop
    continue
  fi
  start "$@"
  atspi wait 'menu item' 'Close' 10 >/dev/null || true
  settled_names "$work/now.names"
  check "$settings: the window's caption" \
    "$(awk -F'\t' '$1 == "frame" { print $2; exit }' "$work/now.names")" 'Wire Calculator by Zanderpol'
  check "$settings: menu" "$(awk -F'\t' '$1 == "menu item" { printf "%s,", $2 }' "$work/now.names")" 'Print,Close,'
  check "$settings: the English names of the fields" \
    "$(awk -F'\t' '$1 == "text" && ($2 == "Enamelled wire d (mm) ф" || $2 == "Skin effect f (kHz)") { n++ } END { print n + 0 }' "$work/now.names")" 2
  check "$settings: as many objects as the Chinese window" \
    "$(wc -l <"$work/now.names")" "$(wc -l <"$work/chinese.names")"
  check "$settings: no Chinese in any name, text or tooltip" "$(has_chinese "$work/now.names")" ""
  atspi press 'menu item' 'Close'
  atspi wait 'alert message' 'Wire Calculator' 10 >/dev/null || true
  names >"$work/box.names"
  check "$settings: the farewell box's caption" \
    "$(awk -F'\t' '$1 == "alert message" { print $2; exit }' "$work/box.names")" 'Wire Calculator'
  check "$settings: the farewell" \
    "$(grep -c -F 'May your work be easier! Thank you for using this program! Goodbye!' "$work/box.names")" 1
  check "$settings: no Chinese in the farewell box" "$(has_chinese "$work/box.names")" ""
  stop
done <<'EOF'
# The desktop's language as a login session sets it; Qt reads the names from
# the environment, so the C library's locale data need not be installed.
zh LANG=zh_CN.UTF-8
zh LANG=zh_TW.UTF-8
zh LANG=C
zh LANG=POSIX
en LANG=en_US.UTF-8
en LANG=de_DE.UTF-8
en LC_ALL=ja_JP.UTF-8
# LANGUAGE first, both ways; but not in the C locale, as with gettext.
zh LANG=en_US.UTF-8 LANGUAGE=zh_CN
en LANG=zh_CN.UTF-8 LANGUAGE=en
zh LC_ALL=C.UTF-8 LANGUAGE=en
en LANG=zh_CN.UTF-8 LC_MESSAGES=de_DE.UTF-8
# Values Qt cannot parse count as C, and none is opened as a file.
zh LANG=/etc/passwd
zh LANG=../../../../tmp/wiretools_en
zh LANG=%s%n%x
zh LANG=/etc/passwd LANGUAGE=en
EOF

e2e_result "for every language setting"
