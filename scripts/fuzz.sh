#!/usr/bin/env bash
# Fuzzes the stored-format readers with libFuzzer: scripts/fuzz.sh [TARGET] [SECONDS]
#
# TARGET is a name of fuzz/ (course_file, html_page, ...) or "all" (the
# default); SECONDS per target, one minute unless given. The targets are
# built with clang and the address and undefined-behaviour sanitizers in a
# build folder of their own (build-fuzz). Each starts from its checked-in
# corpus, fuzz/corpus/TARGET/, and keeps what it finds new in
# build-fuzz/corpus/TARGET/; a crash, a sanitizer report or a hang leaves its
# input in build-fuzz/findings/TARGET/ and makes the exit code 1. An input
# that found a fault belongs in fuzz/corpus/TARGET/ once the fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET=${1:-all}
SECONDS_EACH=${2:-60}
JOBS=${JOBS:-2}
CLANG=${CLANG:-$(command -v clang++-14 || command -v clang++)}

CCACHE_BASEDIR=$PWD cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
  -DCMAKE_CXX_COMPILER="$CLANG" \
  -DKORVALA_FUZZ=ON -DKORVALA_BUILD_TESTS=OFF -DKORVALA_BUILD_BENCHMARKS=OFF >/dev/null

if [ "$TARGET" = all ]; then
  TARGETS=$(sed -n 's/^korvala_fuzz_target(\([a-z_]*\).*/\1/p' fuzz/CMakeLists.txt)
else
  TARGETS=$TARGET
fi
BUILD_TARGETS=()
for t in $TARGETS; do BUILD_TARGETS+=("fuzz_$t"); done
CCACHE_BASEDIR=$PWD cmake --build build-fuzz -j "$JOBS" --target "${BUILD_TARGETS[@]}"

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
FAILED=()
for t in $TARGETS; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  echo "== fuzz $t for ${SECONDS_EACH}s"
  # New inputs go to the first corpus folder; the checked-in one is only read.
  if ./build-fuzz/fuzz/"fuzz_$t" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
       -max_total_time="$SECONDS_EACH" -timeout=25 -rss_limit_mb=4096 -max_len=65536 \
       -artifact_prefix="build-fuzz/findings/$t/" -print_final_stats=1 >"build-fuzz/findings/$t.log" 2>&1; then
    echo "   $t: no finding ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/findings/$t.log" | grep -o '[0-9]*$') runs)"
  else
    echo "   $t: FINDING, see build-fuzz/findings/$t.log and build-fuzz/findings/$t/"
    FAILED+=("$t")
  fi
done
if [ ${#FAILED[@]} -gt 0 ]; then
  echo "findings in: ${FAILED[*]}"
  exit 1
fi
echo "no findings"
