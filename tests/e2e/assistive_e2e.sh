#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program as an assistive technology reaches it, over the real
# AT-SPI bus, in one interface language: no question about a field's text
# (every boundary, at every offset, of texts from empty to the longest)
# goes unanswered or stops the program; every field has a description; the
# contact lines and the logo can be activated, each opening the vendor's
# address once.
# Usage: assistive_e2e.sh PATH/TO/wiretools LANG
set -euo pipefail

program=$1
language=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=assistive_session.sh
source "$here/assistive_session.sh"
assistive_session_need xdotool
trap assistive_session_stop EXIT
trap 'exit 143' TERM INT HUP
assistive_session_start
work=$assistive_session_dir

case $language in
  zh_* | C.*) diameter='漆包线 线径mm ф' ;;
  *) diameter='Enamelled wire d (mm) ф' ;;
esac

# What the desktop's opener is asked for, one line a request.
cat >"$work/browser" <<'SCRIPT'
#!/bin/sh
echo "$*" >>"${0%/*}/opened"
SCRIPT
chmod +x "$work/browser"


assistive_session_run env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$language" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 BROWSER="$work/browser" "$program"
program_pid=${assistive_session_pids[-1]}
window_on_bus() {
  /usr/bin/python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import atspi_assistive as a
sys.exit(0 if any(n == sys.argv[2] for n, _ in a.fields(a.a11y_bus())) else 1)' "$here" "$diameter" 2>/dev/null
}
if ! wait_until 30 window_on_bus; then
  echo "FAIL waited 30 s for the field '$diameter' on the accessibility bus"
  exit 1
fi

step "every boundary answered in time" driver boundaries "$diameter"
step "the program still runs" driver alive 5
step "every field has a description" driver descriptions

# The logo and the six contact lines, each once: one request each.
links_pressed() {
  local pressed
  pressed=$(driver press-links) || { echo "$pressed"; return 1; }
  echo "$pressed"
  link_count=$(wc -l <<<"$pressed")
  [ "$link_count" -eq 7 ] || { echo "$link_count links, not the logo and six contact lines"; return 1; }
}
opened_count() { [ -f "$work/opened" ] && wc -l <"$work/opened" || echo 0; }
all_opened() { [ "$(opened_count)" -eq 7 ]; }
step "the logo and the contact lines are links" links_pressed
step "each link opened the vendor's address once" wait_until 20 all_opened
echo "     opened: $(sort "$work/opened" 2>/dev/null | uniq -c | tr -s ' ')"
kill -0 "$program_pid" 2>/dev/null || { echo "FAIL the program ended"; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
