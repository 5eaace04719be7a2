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

# Always on a virtual X server of its own.
if [ "${TAVLO_ON_VIRTUAL_X:-}" != 1 ]; then
  exec env -u DISPLAY TAVLO_ON_VIRTUAL_X=1 "$here/tests/e2e/run_on_x.sh" "$0" "$out" "$@"
fi

"$binary" &
panel=$!
trap 'kill $panel 2>/dev/null || true' EXIT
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
