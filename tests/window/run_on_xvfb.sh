#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs a test program on the xcb platform of a private Xvfb with openbox, on
# a screen large enough for the window at twice its size.
# Usage: run_on_xvfb.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed" >&2
    exit 77
  fi
done
# shellcheck source=../support/x_session.sh
source "$here/../support/x_session.sh"
trap x_session_stop EXIT
trap 'exit 143' TERM INT HUP
x_session_screen=2048x2048x24
x_session_start
QT_QPA_PLATFORM=xcb "$@"
