#!/usr/bin/env bash
# Measures the panel on this machine against two floors started the same way:
# the one-picture window (a window of the panel's size that only shows a
# finished picture of the panel, read from a PNG) and the bare window (an empty
# Qt window of that size). Prints one Markdown table for README.md.
#
#   - start-up as the user sees it: from starting the process to its window
#     being mapped, and to its first complete frame (the first read of the
#     whole window that equals its settled picture, the areas that the panel's
#     own 300 ms timers rewrite left out); blank = complete - mapped. All on one
#     virtual X server with no window manager, the programs in turn, round by
#     round, medians over the rounds;
#   - peak resident memory and CPU over 10 s, the panel with all fourteen
#     timers running, beside the bare window;
#   - the cost of each kind of timer tick and of some clicks (Google
#     Benchmark), for information.
set -euo pipefail

# Whether the one-picture window also holds one editable text box, so that it
# pays for the toolkit's font set-up as the panel does: yes or no.
one_picture_text_box=no
rounds=15
# Blank times are compared with this allowance: a window is read about once
# a millisecond, and the medians still move by a millisecond or so.
blank_tolerance_ms=2

here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build

# One virtual X server of its own, without a window manager, for everything.
if [ "${TAVLO_ON_VIRTUAL_X:-}" != 1 ]; then
  "$here/scripts/setup.sh"
  cmake -S "$here" -B "$build" >/dev/null
  cmake --build "$build" -j"$(nproc)" \
    --target tavlo-panel tavlo-bare-window tavlo-one-picture tavlo-x-driver tavlo-tick-bench >/dev/null
  exec env -u DISPLAY TAVLO_ON_VIRTUAL_X=1 "$here/tests/e2e/run_on_x.sh" "$0" "$@"
fi

driver=$build/tests/tavlo-x-driver
panel=$build/tavlo-panel
one_picture=$build/bench/tavlo-one-picture
bare=$build/bench/tavlo-bare-window
panel_name="T A V L O"
one_picture_name="one picture"
bare_name="bare window"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The toolkit's runtime directory, so that it starts every program the same
# way and without a warning.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

field() { awk -v k="$1" '$1 == k { print $2 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
calc() { awk "BEGIN { $1 }"; }
verdict() { calc "print (($1) ? \"yes\" : \"NO\")"; }

# The picture for the one-picture window: the panel's own settled window.
echo "drawing the one-picture window's picture…" >&2
"$driver" start "$panel" "$panel_name" --save-reference "$work/panel.ppm" >/dev/null
convert "$work/panel.ppm" "$work/panel.png"
one_picture_args=("$work/panel.png")
[ "$one_picture_text_box" = yes ] && one_picture_args+=(--text-box)

# One untimed start of each first, so that every timed one finds its files cached.
start() {
  case $1 in
    panel) "$driver" start "$panel" "$panel_name" ;;
    one_picture) "$driver" start "$one_picture" "$one_picture_name" -- "${one_picture_args[@]}" ;;
    bare) "$driver" start "$bare" "$bare_name" ;;
  esac
}
programs=(panel one_picture bare)
for p in "${programs[@]}"; do start "$p" >/dev/null; done

echo "measuring start-up ($rounds rounds of ${programs[*]})…" >&2
for round in $(seq "$rounds"); do
  for p in "${programs[@]}"; do
    run=$(start "$p") || { echo "start-up of $p failed in round $round" >&2; exit 1; }
    for k in mapped_ms complete_ms blank_ms; do
      field "$k" <<<"$run" >>"$work/$p.$k"
    done
  done
  echo "  round $round: panel $(tail -n1 "$work/panel.complete_ms") ms, one picture $(tail -n1 "$work/one_picture.complete_ms") ms, bare $(tail -n1 "$work/bare.complete_ms") ms" >&2
done
med() { median <"$work/$1.$2"; }
panel_mapped_ms=$(med panel mapped_ms)
panel_complete_ms=$(med panel complete_ms)
panel_blank_ms=$(med panel blank_ms)
one_picture_mapped_ms=$(med one_picture mapped_ms)
one_picture_complete_ms=$(med one_picture complete_ms)
one_picture_blank_ms=$(med one_picture blank_ms)
bare_mapped_ms=$(med bare mapped_ms)
bare_complete_ms=$(med bare complete_ms)
bare_blank_ms=$(med bare blank_ms)

echo "measuring memory and CPU (about 15 s each)…" >&2
panel_run=$("$driver" measure "$panel" "$panel_name" --all-timers)
bare_run=$("$driver" measure "$bare" "$bare_name")
panel_rss=$(field peak_rss_kb <<<"$panel_run")
bare_rss=$(field peak_rss_kb <<<"$bare_run")
panel_cpu=$(field cpu_percent <<<"$panel_run")
bare_cpu=$(field cpu_percent <<<"$bare_run")

echo "measuring tick and click costs…" >&2
# Name, time and its unit; the time in microseconds whatever unit it came in.
ticks=$(QT_QPA_PLATFORM=offscreen "$build/bench/tavlo-tick-bench" --benchmark_min_time=0.2 2>/dev/null \
  | awk '/^(tick|click)\// { f = $3 == "ns" ? 0.001 : $3 == "ms" ? 1000 : $3 == "s" ? 1000000 : 1; printf "%s %.3g\n", $1, $2 * f }')

complete_ratio=$(calc "printf \"%.2f\", $panel_complete_ms / $one_picture_complete_ms")
blank_extra=$(calc "printf \"%+.1f\", $panel_blank_ms - $one_picture_blank_ms")
rss_extra=$(calc "printf \"%+.1f\", ($panel_rss - $bare_rss) / 1024")
mb() { calc "printf \"%.1f\", $1 / 1024"; }
text_box_note=""
[ "$one_picture_text_box" = yes ] && text_box_note=", with one text box"

echo
echo "| figure | panel | one-picture window${text_box_note} | bare window | target | met |"
echo "|---|---|---|---|---|---|"
echo "| first complete frame, panel ÷ one-picture window | ${complete_ratio} × | 1 × | | ≤ 1.3 × | $(verdict "$complete_ratio <= 1.3") |"
echo "| blank window after mapping | ${panel_blank_ms} ms | ${one_picture_blank_ms} ms | ${bare_blank_ms} ms | ≤ one-picture window + ${blank_tolerance_ms} ms (${blank_extra} ms) | $(verdict "$panel_blank_ms <= $one_picture_blank_ms + $blank_tolerance_ms") |"
echo "| start to first complete frame | ${panel_complete_ms} ms | ${one_picture_complete_ms} ms | ${bare_complete_ms} ms | (information) | |"
echo "| start to window mapped | ${panel_mapped_ms} ms | ${one_picture_mapped_ms} ms | ${bare_mapped_ms} ms | (information) | |"
echo "| peak resident memory, 14 timers | $(mb "$panel_rss") MB (${rss_extra} MB) | | $(mb "$bare_rss") MB | ≤ bare window + 15 MB | $(verdict "($panel_rss - $bare_rss) / 1024 <= 15") |"
echo "| CPU over 10 s, 14 timers | ${panel_cpu} % | | ${bare_cpu} % | < 0.5 % of a core | $(verdict "$panel_cpu < 0.5") |"
while read -r name micros; do
  [ -n "$name" ] && echo "| ${name} | ${micros} µs | | | (information) | |"
done <<<"$ticks"
echo
model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
os=$(awk -F= '$1 == "PRETTY_NAME" { gsub(/"/, "", $2); print $2 }' /etc/os-release 2>/dev/null || true)
echo "Ran on ${model:-an unknown CPU}, $(nproc) cores (nproc), ${os:-unknown system}, Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo '?'), one Xvfb server without a window manager; start-up: medians of $rounds rounds."
