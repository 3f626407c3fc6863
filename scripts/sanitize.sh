#!/usr/bin/env bash
# Builds the project and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole test suite, each test on a virtual X server of its own, with leak
# detection on.
# Exits non-zero when a test fails or a sanitizer reports anything that the suppression files
# beside this script do not name. Arguments go to ctest (for example -R tst_document).
# SANITIZE_JOBS sets the parallel build jobs, SANITIZE_TEST_JOBS the parallel tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="$root/build-asan"
if [ ! -f "$build/build.ninja" ]; then
    sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    # Line tables are all a report needs; full debug information makes the folder 20 GB.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DLUMOGRAPH_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$sanitize" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/sanitize-launch.sh"
fi
# Instrumented tests that start child processes run several times longer.
cmake -DLUMOGRAPH_TEST_TIMEOUT=900 "$build" >/dev/null
cmake --build "$build" --parallel "${SANITIZE_JOBS:-$(nproc)}"

# Every report also goes to a file of its own, so one from a child process is seen too.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Tests ask for blocks that cannot exist (a 1e6 x 1e6 picture) and check that we refuse them.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:log_path=$reports/asan:log_exe_name=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$root/scripts/sanitize-ubsan.supp:print_stacktrace=1"
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
# Read by scripts/sanitize-launch.sh, which starts every test: the sanitizer runtime has to come
# first, then the software OpenGL driver.
libasan="$("${CXX:-g++}" -print-file-name=libasan.so)"
driver="/usr/lib/$("${CXX:-g++}" -dumpmachine)/dri/swrast_dri.so"
export LUMOGRAPH_SANITIZE_PRELOAD="$libasan"
[ -f "$driver" ] && LUMOGRAPH_SANITIZE_PRELOAD+=" $driver"

log="$build/sanitize-ctest.log"
status=0
(cd "$build" && ctest --output-on-failure --parallel "${SANITIZE_TEST_JOBS:-$(nproc)}" "$@") \
    2>&1 | tee "$log" || status=$?

# A refused impossible block leaves only a warning line; anything else in a file is a report.
found=0
for file in "$reports"/*; do
    [ -e "$file" ] || continue
    if grep -qvE '^==.+==WARNING: AddressSanitizer failed to allocate 0x[0-9a-f]+ bytes$' \
        "$file"; then
        echo "== sanitizer report $(basename "$file")"
        cat "$file"
        found=$((found + 1))
    fi
done
# Reports written to the tests' own output (undefined behaviour in a forked child, for one).
inline=$(grep -cE 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$log" || true)

echo "sanitize.sh: $(grep -E 'tests passed' "$log" || echo 'no test summary');" \
    "sanitizer reports: $found in files, $inline in test output"
if [ "$found" -gt 0 ] || [ "$inline" -gt 0 ]; then
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
