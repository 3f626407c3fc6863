#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor, optionally on a picture.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
picture=()
if [ $# -gt 0 ]; then
    picture=("$(realpath -- "$1")")
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting the editor inside Xvfb."
    exec xvfb-run -a "$root/build/bin/lumograph" "${picture[@]}"
fi
exec "$root/build/bin/lumograph" "${picture[@]}"
