#!/usr/bin/env bash
# Writes a PNG of the running panel, for a person on a machine without a
# desktop: starts a virtual X server, opens build/tavlo-panel on it, waits for
# the window, optionally clicks, and captures the window.
#
#   scripts/screenshot.sh [out.png] [xdotool click commands…]
# e.g. scripts/screenshot.sh panel.png "mousemove 694 566 click 1"
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-panel.png}
shift || true
binary=${TAVLO_PANEL:-$here/build/tavlo-panel}
[ -x "$binary" ] || { echo "build the panel first: $binary is missing" >&2; exit 1; }

display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $panel $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$binary" &
panel=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "T A V L O" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the panel's window did not appear" >&2; exit 1; }
sleep 1
for step in "$@"; do
  # Coordinates are relative to the window's client area.
  read -r -a words <<<"$step"
  if [ "${words[0]}" = "mousemove" ]; then
    xdotool mousemove --window "$window" "${words[1]}" "${words[2]}" "${words[@]:3}"
  else
    xdotool "${words[@]}"
  fi
  sleep 0.4
done
sleep 0.5
xwd -silent -id "$window" | convert xwd:- "$out"
echo "wrote $out"
