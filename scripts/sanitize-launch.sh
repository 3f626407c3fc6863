#!/usr/bin/env bash
# Starts one test of the sanitizer build (scripts/sanitize.sh passes it to CMake as the tests'
# launcher). The software OpenGL driver is loaded from the start so it is never unloaded: the
# leak check at exit then still sees the driver's own blocks as the driver's.
set -euo pipefail
export LD_PRELOAD="${LUMOGRAPH_SANITIZE_PRELOAD:-}${LD_PRELOAD:+ $LD_PRELOAD}"
exec "$@"
