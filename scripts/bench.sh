#!/usr/bin/env bash
# Builds and runs every benchmark; each prints our figure beside its reference.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
for bench in "$root"/build/bench/bench_*; do
    # Only programs: automoc leaves bench_*_autogen folders beside them.
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$root/scripts/own-display.sh" "$bench" "$@"
done
