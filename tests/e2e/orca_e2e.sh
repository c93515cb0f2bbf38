#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program with Orca, as a screen reader's user works with it, in
# one interface language, keyboard alone: Orca itself runs headless in the
# test's own session and its speech is read from its debug output. Checked:
# what Orca says when the focus enters the diameter field, after 1 and
# Enter (the results), for the notice and after its OK, and for the
# farewell box; and that the notice, coming over the open material list,
# leaves the focus in the window's field, where a typed digit lands.
# Usage: orca_e2e.sh PATH/TO/wiretools LANG
set -euo pipefail

program=$1
language=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=assistive_session.sh
source "$here/assistive_session.sh"
assistive_session_need xdotool orca pgrep
# Orca will not start beside another Orca of the same user, in any session.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "SKIP: another Orca runs for this user, and Orca runs one at a time" >&2
  exit 77
fi
trap assistive_session_stop EXIT
trap 'exit 143' TERM INT HUP
assistive_session_start
work=$assistive_session_dir
speech=$work/orca.log

case $language in
  zh_* | C.*)
    caption='线径mm ф' description='漆包线的导体直径' result='截面积 0.785 平方毫米'
    notice='让您提升10倍工作效率' farewell='祝您工作更轻松' list_caption='线材'
    print_item='打印' close_item='关闭'
    ;;
  *)
    caption='d (mm) ф' description='Conductor diameter of the enamelled wire' result='S 0.785 mm²'
    notice='Your helper for ten times the productivity' farewell='May your work be easier'
    list_caption='Metal' print_item='Print' close_item='Close'
    ;;
esac


# Orca's speech since a line of its log, one utterance a line.
spoken_since() { tail -n +"$1" "$speech" 2>/dev/null | grep -a 'SPEECH OUTPUT:' || true; }
lines_now() { wc -l <"$speech" 2>/dev/null || echo 0; }
said_since() { spoken_since "$1" | grep -aqF -- "$2"; }
# wait_said SECONDS FROM TEXT: Orca says TEXT after line FROM of its log.
wait_said() {
  if wait_until "$1" said_since "$2" "$3"; then
    return 0
  fi
  echo "     Orca said instead:"
  spoken_since "$2" | tail -n 12 | sed 's/^/       /'
  return 1
}

assistive_session_run env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$language" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 BROWSER=true "$program"
program_pid=${assistive_session_pids[-1]}
window_shown() { xdotool search --onlyvisible --name 'Zanderpol' >/dev/null 2>&1; }
wait_until 20 window_shown || { echo "FAIL the window did not come up within 20 s"; exit 1; }
window=$(xdotool search --onlyvisible --name 'Zanderpol' | head -n 1)
window_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
wait_until 20 window_active || { echo "FAIL the window did not become active within 20 s"; exit 1; }
# Keys as the keyboard gives them (XTEST), to whatever has the focus.
press() { xdotool key --clearmodifiers "$@"; }

# Orca presents the focused field as it starts, as when the focus enters it.
assistive_session_run orca --debug-file "$speech" -u "$work/orca-prefs"
step "Orca names the diameter field" wait_said 30 1 "$caption"
step "Orca says what the diameter field holds" wait_said 5 1 "$description"

from=$(lines_now)
press 1
wait_said 10 "$from" "1" >/dev/null || true
from=$(lines_now)
press Return
step "Orca speaks the results after Enter" wait_said 10 "$from" "$result"

# The material list open (F4) when the notice comes (at the 22nd second): a
# notice already up is closed first, and the list opened for the next.
from=$(lines_now)
if said_since 1 "$notice"; then
  press Return
fi
press Tab Tab Tab
wait_said 10 "$from" "$list_caption" >/dev/null || true
press F4
# The focus in the item list of the open popup.
list_open() { driver focused 2>/dev/null | grep -q '^list'; }
step "the material list is open" wait_until 10 list_open
from=$(lines_now)
step "Orca reads the notice" wait_said 60 "$from" "$notice"
from=$(lines_now)
press Return
step "Orca is back in the list after OK" wait_said 10 "$from" "$list_caption"
step "the window is active after the notice" wait_until 10 window_active
press 7
typed_landed() { driver focused 2>/dev/null | grep -q '7'; }
step "a digit typed after the notice lands in the field" wait_until 10 typed_landed
driver focused || true

# The farewell box, reached with F10 and the arrow key, each key once Orca
# has said where the last one went, as its user waits to hear it.
press Escape
from=$(lines_now)
press F10
step "Orca says the first command after F10" wait_said 10 "$from" "$print_item"
from=$(lines_now)
press Right
step "Orca says the next command" wait_said 10 "$from" "$close_item"
from=$(lines_now)
press Return
# Orca 45 and later read a box's text only where it has three words or
# more, counted between spaces: the Chinese farewell has none, and Orca
# says the box's caption alone (the notice has spaces, and is read). A
# limit of Orca's, said here rather than counted as the program's fault.
orca_major=$(orca --version 2>/dev/null | grep -o '[0-9]\+' | head -n 1)
if [[ $farewell != *' '* ]] && [ "${orca_major:-0}" -ge 45 ] &&
  ! wait_said 10 "$from" "$farewell" >/dev/null; then
  echo "known Orca $orca_major does not read the Chinese farewell's text, which has no spaces"
else
  step "Orca reads the farewell box" wait_said 10 "$from" "$farewell"
fi
press Return
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
step "the program ends after the farewell box" wait_until 20 ended

if [ -n "${WIRETOOLS_KEEP_SPEECH:-}" ]; then
  grep -a 'SPEECH OUTPUT:' "$speech" >"$WIRETOOLS_KEEP_SPEECH" || true
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; Orca said:"
  grep -a 'SPEECH OUTPUT:' "$speech" | sed 's/^/  /' | tail -n 40
  exit 1
fi
echo "all checks passed"
