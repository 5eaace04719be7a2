#!/usr/bin/env bash
# Runs a command on an X server: the one in DISPLAY, or a virtual one started
# for the purpose when there is none.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian: xvfb)" >&2; exit 1; }
  for n in $(seq 100 199); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' EXIT
    export DISPLAY=":$n"
    for _ in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 $xvfb 2>/dev/null || break
      sleep 0.05
    done
    kill -0 $xvfb 2>/dev/null && break
    unset DISPLAY
  done
  [ -n "${DISPLAY:-}" ] || { echo "could not start Xvfb" >&2; exit 1; }
fi
unset QT_QPA_PLATFORM
"$@"
