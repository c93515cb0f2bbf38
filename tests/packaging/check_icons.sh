#!/usr/bin/env bash
# The committed PNGs of the icon are renders of the committed SVG: renders it
# again with make_icon.sh and compares pixel by pixel, so that an edited SVG
# cannot ship beside stale PNGs. Skips (77) without the renderer.
#
# usage: check_icons.sh RESOURCES_DIR WORK_DIR
set -euo pipefail

resources=$1
work=$2
skip=77

for tool in rsvg-convert convert compare; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed (librsvg2-bin, imagemagick)"
    exit "$skip"
  }
done

rm -rf "$work"
mkdir -p "$work"
bash "$resources/make_icon.sh" "$work"

failures=0
committed=0
while IFS= read -r fresh; do
  name=${fresh#"$work"/}
  if [ ! -f "$resources/$name" ]; then
    echo "FAIL: make_icon.sh renders $name, which is not committed" >&2
    failures=$((failures + 1))
    continue
  fi
  committed=$((committed + 1))
  # AE: the count of differing pixels; a renderer update may move a few
  # edge pixels by a shade, which the fuzz allows.
  differing=$(compare -metric AE -fuzz 2% "$resources/$name" "$fresh" null: 2>&1) || true
  if [ "$differing" != 0 ]; then
    echo "FAIL: $name differs from a fresh render of wiretools.svg in $differing pixels; run make_icon.sh" >&2
    failures=$((failures + 1))
  fi
done < <(find "$work" -name '*.png' | sort)

[ "$committed" -gt 0 ] || {
  echo "FAIL: make_icon.sh rendered no PNG" >&2
  exit 1
}
[ "$failures" -eq 0 ] || exit 1
echo "$committed icon PNGs match wiretools.svg"
