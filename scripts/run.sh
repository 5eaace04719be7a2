#!/usr/bin/env bash
# Installs what is missing, builds the panel and opens it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target tavlo-panel
exec "$here/build/tavlo-panel"
