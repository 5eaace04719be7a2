#!/usr/bin/env bash
# Measures the panel on this machine, beside a bare Qt window of the same size
# started the same way (the toolkit's floor):
#   - start-up: from starting the process to its window being mapped, and to
#     the panel's board being painted (medians of 9);
#   - peak resident memory, with all fourteen timers running;
#   - CPU used over 10 s with all fourteen timers running;
#   - the cost of each kind of timer tick and of key clicks (Google Benchmark).
# It runs on the X server in DISPLAY, or starts a virtual one.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target tavlo-panel tavlo-bare-window tavlo-x-driver tavlo-tick-bench >/dev/null

build=$here/build
driver=$build/tests/tavlo-x-driver
on_x=$here/tests/e2e/run_on_x.sh
panel=$build/tavlo-panel
bare=$build/bench/tavlo-bare-window
panel_name="T A V L O"
bare_name="bare window"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "measuring start-up (9 runs each)…" >&2
panel_starts=() panel_paints=() bare_starts=()
for _ in $(seq 9); do
  bare_starts+=("$("$on_x" "$driver" start "$bare" "$bare_name" 2>/dev/null | awk '/start_ms/ { print $2 }')")
  run=$("$on_x" "$driver" start "$panel" "$panel_name" --content 2>/dev/null)
  panel_starts+=("$(awk '/start_ms/ { print $2 }' <<<"$run")")
  panel_paints+=("$(awk '/content_ms/ { print $2 }' <<<"$run")")
done
panel_start=$(printf '%s\n' "${panel_starts[@]}" | median)
panel_paint=$(printf '%s\n' "${panel_paints[@]}" | median)
bare_start=$(printf '%s\n' "${bare_starts[@]}" | median)

echo "measuring memory and CPU (about 15 s each)…" >&2
panel_run=$("$on_x" "$driver" measure "$panel" "$panel_name" --all-timers 2>/dev/null)
bare_run=$("$on_x" "$driver" measure "$bare" "$bare_name" 2>/dev/null)
field() { awk -v k="$1" '$1 == k { print $2 }'; }
panel_rss=$(field peak_rss_kb <<<"$panel_run")
bare_rss=$(field peak_rss_kb <<<"$bare_run")
panel_cpu=$(field cpu_percent <<<"$panel_run")
bare_cpu=$(field cpu_percent <<<"$bare_run")

echo "measuring tick and click costs…" >&2
ticks=$("$build/bench/tavlo-tick-bench" --benchmark_min_time=0.2 2>/dev/null | awk '/^(tick|click)\// { printf "%s %s\n", $1, $2 }')

verdict() { awk -v ok="$1" 'BEGIN { print (ok ? "yes" : "NO") }'; }
start_ratio=$(awk -v p="$panel_start" -v b="$bare_start" 'BEGIN { printf "%.2f", p / b }')
rss_extra=$(awk -v p="$panel_rss" -v b="$bare_rss" 'BEGIN { printf "%.1f", (p - b) / 1024 }')

echo
echo "| figure | panel | bare Qt window | target | met |"
echo "|---|---|---|---|---|"
echo "| start-up to mapped window | ${panel_start} ms | ${bare_start} ms | ≤ 1.3 × floor (${start_ratio} ×) | $(verdict "$(awk -v r="$start_ratio" 'BEGIN { print (r <= 1.3) }')") |"
echo "| start-up to the board painted | ${panel_paint} ms | | (no target) | |"
echo "| peak resident memory, 14 timers | $((panel_rss / 1024)) MB | $((bare_rss / 1024)) MB | ≤ floor + 15 MB (+${rss_extra} MB) | $(verdict "$(awk -v e="$rss_extra" 'BEGIN { print (e <= 15) }')") |"
echo "| CPU over 10 s, 14 timers | ${panel_cpu} % | ${bare_cpu} % | < 0.5 % of a core | $(verdict "$(awk -v c="$panel_cpu" 'BEGIN { print (c < 0.5) }')") |"
while read -r name micros; do
  echo "| ${name} | ${micros} µs | | < 100 µs | $(verdict "$(awk -v t="$micros" 'BEGIN { print (t < 100) }')") |"
done <<<"$ticks"
