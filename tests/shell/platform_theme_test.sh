#!/usr/bin/env bash
# The real program with a platform theme that is missing or broken: an
# unknown QT_QPA_PLATFORMTHEME, and qt6ct with a settings file it cannot read
# or a colour scheme that is missing, random bytes or cut short. Each leaves
# the window in Qt's own palette (the colours it has with no theme at all),
# legible, with nothing on standard error but what Qt itself says. qt6ct with
# its working "darker" scheme shows that the theme reaches the window.
# shellcheck source=window_fixture.sh
source "$(dirname "$0")/window_fixture.sh"
require_program
readonly qt6ct_plugin_glob="/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so"
compgen -G "$qt6ct_plugin_glob" >/dev/null || fail "qt6ct is not installed"
readonly darker=/usr/share/qt6ct/colors/darker.conf
[ -r "$darker" ] || fail "qt6ct's darker scheme is missing: $darker"
start_x_session

# measure SHOT X Y W H: "background ink contrast" of a part of the client area
# of a screenshot: the most frequent colour, the pixel of highest WCAG 2
# contrast against it, and that contrast.
measure() {
  client_crop "$1" part "$2" "$3" "$4" "$5"
  "$im_convert" "$work_dir/part.png" -depth 8 txt:- | /usr/bin/python3 -c '
import collections, re, sys
def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b
def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
counts = collections.Counter(
    tuple(int(m.group(i), 16) for i in (1, 2, 3))
    for m in re.finditer(r"#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})", sys.stdin.read()))
ground = counts.most_common(1)[0][0]
ink = max(counts, key=lambda c: contrast(c, ground))
print("#%02x%02x%02x #%02x%02x%02x %.2f" % (ground + ink + (contrast(ink, ground),)))'
}

# A qt6ct settings folder; its settings file says what SCHEME is.
qt6ct_config() {
  local home=$work_dir/config-$1
  mkdir -p "$home/qt6ct"
  printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' "$2" \
    >"$home/qt6ct/qt6ct.conf"
  echo "$home"
}

# run_case NAME THEME CONFIG_HOME: the program's window as it comes up with
# that theme; sets window_ground, contact (ground ink contrast of the company
# line) and program_errors.
run_case() {
  note "$1"
  if [ -n "$2" ]; then
    export QT_QPA_PLATFORMTHEME=$2
  else
    unset QT_QPA_PLATFORMTHEME
  fi
  export XDG_CONFIG_HOME=$3
  start_program
  # Past the first tick, with the clock shown.
  sleep 1.3
  screenshot "$1"
  # The client area's top-left corner is the window's own ground; the company
  # line Label6(0) stands at 480, 5640 twips.
  window_ground=$(measure "$1" 2 2 8 8 | cut -d' ' -f1)
  contact=$(measure "$1" "$(twips 480)" "$(twips 5640)" 200 16)
  close_by_window_manager
  expect_exit_status_zero 10
  # Qt's own lines: a logging category's, or a Qt class's warning about what
  # a theme handed it (qt6ct 0.10 with Qt 6.8 gives QFont an empty font).
  program_errors=$(grep -v -E '^(qt\.[a-z.]+|Q[A-Za-z]+::[A-Za-z]+): ' "$work_dir/program.log" || true)
  unset QT_QPA_PLATFORMTHEME XDG_CONFIG_HOME
}

install_recording_opener
run_case "no theme" "" "$work_dir/config-none"
qt_ground=$window_ground
qt_contact=$contact
[ "${qt_contact% *}" = "$qt_ground #0000ff" ] || fail "without a theme the company line is $qt_contact"

garbage=$work_dir/garbage.conf
head -c 4096 /dev/urandom >"$garbage"
cut_short=$work_dir/cut-short.conf
sed 's/^\(active_colors=\([^,]*,\)\{4\}\).*/\1/' "$darker" >"$cut_short"
folder_home=$work_dir/config-folder
mkdir -p "$folder_home/qt6ct/qt6ct.conf"

# name | theme | its settings folder
broken_cases=(
  "an unknown theme|no-such-theme|$work_dir/config-none"
  "qt6ct's settings file is a folder|qt6ct|$folder_home"
  "qt6ct's scheme is missing|qt6ct|$(qt6ct_config missing "$work_dir/no-such-scheme.conf")"
  "qt6ct's scheme is random bytes|qt6ct|$(qt6ct_config garbage "$garbage")"
  "qt6ct's scheme is cut short|qt6ct|$(qt6ct_config cut-short "$cut_short")"
)
for row in "${broken_cases[@]}"; do
  IFS='|' read -r name theme home <<<"$row"
  run_case "$name" "$theme" "$home"
  [ "$window_ground" = "$qt_ground" ] ||
    fail "$name: the window's ground is $window_ground, not Qt's own $qt_ground"
  [ "$contact" = "$qt_contact" ] || fail "$name: the company line is $contact, not $qt_contact"
  [ -z "$program_errors" ] || fail "$name: standard error says: $program_errors"
done

run_case "qt6ct's darker scheme" qt6ct "$(qt6ct_config darker "$darker")"
[ "$window_ground" = "#222020" ] || fail "the darker scheme did not reach the window: $window_ground"
read -r ground ink ratio <<<"$contact"
if [ "$ground" != "#222020" ] || [ "$ink" = "#0000ff" ]; then
  fail "the company line in the darker scheme: $contact"
fi
/usr/bin/python3 -c "import sys; sys.exit(not float('$ratio') >= 4.5)" ||
  fail "the company line in the darker scheme is $ink on $ground, $ratio:1"
[ -z "$program_errors" ] || fail "the darker scheme: standard error says: $program_errors"
note "all cases hold"
