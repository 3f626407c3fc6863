#!/usr/bin/env bash
# Builds the readers' fuzz target with clang (address and undefined-behaviour checks) into
# build-fuzz/ and runs it, 60 seconds by default: scripts/fuzz.sh [seconds] [libFuzzer options].
# Findings are written to build-fuzz/findings/. Not part of CI.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true

export CC="${CC:-clang}" CXX="${CXX:-clang++}"
if ! command -v "$CXX" >/dev/null; then
    echo "fuzz.sh: $CXX not found; the fuzz target needs clang and libclang-rt-dev" >&2
    exit 1
fi

build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root/fuzz" -B "$build" -G Ninja
fi
cmake --build "$build" --parallel "$(nproc)"

mkdir -p "$build/corpus" "$build/findings" "$build/runtime"
chmod 700 "$build/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$build/runtime"
# The seed writer is no subject: Qt's offscreen screen objects outlive its application.
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz_seeds" "$build/corpus"
cd "$build"
# As in a normal build a failed huge allocation throws std::bad_alloc, which readers may catch.
export ASAN_OPTIONS="allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# fontconfig keeps its caches to the end of the process.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
./fuzz_readers -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/" -print_final_stats=1 "$@" "$build/corpus"
