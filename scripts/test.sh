#!/usr/bin/env bash
# Set-up, configure, build and run every test. The exit code is the verdict.
#
# Two builds: the normal one runs the whole suite; a second one with
# AddressSanitizer and UndefinedBehaviorSanitizer runs the tests of the code
# that reads stored files, where a corrupt file must never read out of bounds.
set -euo pipefail
cd "$(dirname "$0")/.."

# Seconds per phase, printed at the end: where the CI budget goes.
PHASES=()
phase_done() { PHASES+=("$1 $((SECONDS - PHASE_START))s"); PHASE_START=$SECONDS; }
PHASE_START=$SECONDS

bash scripts/setup.sh
phase_done set-up

export QT_QPA_PLATFORM=offscreen
JOBS=${JOBS:-$(nproc)}

# Line tables only (-g1): stack traces keep their file and line, and the
# build takes far less time than with full debug information.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j "$JOBS"
phase_done build
ctest --test-dir build -j "$JOBS" --output-on-failure --timeout 300 | tee build/ctest-summary.log
phase_done ctest
TOTAL=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' build/ctest-summary.log | tail -n 1)
# ctest counts a skipped test among the passed ones and marks its line.
SKIPPED=$(grep -c '\*\*\*Skipped' build/ctest-summary.log || true)
PASSED=$(( ${TOTAL:-0} - SKIPPED ))

# Test programs of the file-reading code, rebuilt and run under the sanitizers.
SANITIZED_TESTS=(fileio_tests settings_tests typing_data_tests typing_data_gui_tests course_model_tests monitor_tests drill_run_tests editor_session_tests reports_tests typing_test_tests)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKORVALA_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$JOBS" --target "${SANITIZED_TESTS[@]}" fuzz_targets
phase_done sanitizer-build
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${SANITIZED_TESTS[@]}"; do
  exe=$(find build-asan/tests -type f -name "$t" -perm -u+x | head -n 1)
  echo "sanitized: $t"
  # The same environment as ctest gives every test (tests/CMakeLists.txt).
  LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$exe" --gtest_brief=1
done
# Every corpus input of the fuzz targets (fuzz/corpus/) through its reader, sanitized.
echo "sanitized: fuzz corpus replay"
ctest --test-dir build-asan -L fuzz -j "$JOBS" --output-on-failure --timeout 300
phase_done sanitizer-tests
echo "time: ${PHASES[*]}"

# ctest stopped the script above if anything failed, so every other test passed.
echo "ctest: ${PASSED} passed, 0 failed, ${SKIPPED} skipped"
