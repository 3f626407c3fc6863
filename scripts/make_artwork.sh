#!/usr/bin/env bash
# Draws the photo-frame and collage pictures and the test picture into resources/
# (tests/tools/makeartwork.cpp).
# Deterministic: the same files on every run. Commit what it writes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build --target makeartwork
QT_QPA_PLATFORM=offscreen build/tests/makeartwork "$root/resources"
