#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite; every test gets a virtual X
# server of its own (scripts/own-display.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build"
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
