#!/usr/bin/env bash
# The font subset build: it collects the characters of the string literals
# (escapes resolved, comments left out) and stops when a text holds a
# character that no face has, rather than building a window that draws boxes.
#   font_subsets_test.sh PYTHON SCRIPT SONG SERIF_REGULAR SERIF_BOLD SERIF_ITALIC MONO_REGULAR MONO_BOLD
#                        SANS_REGULAR
set -euo pipefail
python=$1 script=$2
shift 2
faces=(--song "$1" --serif-regular "$2" --serif-bold "$3" --serif-italic "$4"
       --mono-regular "$5" --mono-bold "$6" --sans-regular "$7")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
has() {  # has FONT CHARACTER: the subset's character map holds it
  "$python" - "$1" "$2" <<'PY'
import sys
from fontTools.ttLib import TTFont
sys.exit(0 if ord(sys.argv[2]) in TTFont(sys.argv[1]).getBestCmap() else 1)
PY
}

# A caption in an escape, one in plain text, one only in a comment.
cat >"$dir/texts.cpp" <<'CPP'
// 鼠 is only in this comment.
constexpr auto kCaption = u"\u7535\u963b";  // 电阻
constexpr auto kOther = u"趋表效应";
/* 猫 neither */
CPP
"$python" "$script" --output-dir "$dir/out" "${faces[@]}" "$dir/texts.cpp" ||
  fail "the subsets of covered texts were not built"
song=$dir/out/WiretoolsSong-Regular.ttf
for c in 电 阻 趋 效; do
  has "$song" "$c" || fail "the Song subset lacks $c of a text"
done
for c in 鼠 猫; do
  ! has "$song" "$c" || fail "the Song subset took $c from a comment"
done
has "$dir/out/WiretoolsMono-Regular.ttf" 'l' || fail "the monospaced subset lacks ASCII"
has "$dir/out/WiretoolsSans-Regular.ttf" 'l' || fail "the sans-serif subset lacks ASCII"
! has "$song" 'l' || fail "the Song subset draws Latin that the Latin faces have"

# Hangul is in none of the faces: the build must stop and name it.
printf 'constexpr auto kCaption = u"한";\n' >"$dir/uncovered.cpp"
if "$python" "$script" --output-dir "$dir/out2" "${faces[@]}" "$dir/uncovered.cpp" 2>"$dir/err"; then
  fail "a text no face can draw was accepted"
fi
grep -q 'U+D55C' "$dir/err" || fail "the refusal does not name the character: $(cat "$dir/err")"
echo "font subset build: ok"
