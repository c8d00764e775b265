#!/usr/bin/env bash
# Long crash storms: every save kind (or one) killed COUNT times (1,000 by
# default) at moments spread over its run; see tests/support/crash_storm.h.
#   scripts/stress.sh [KIND] [COUNT]      KIND: a name below, or "all"
# A fault prints its seed and kill delay; replay it with
#   KORVALA_STORM_SEED=S KORVALA_STORM_DELAY_US=D KORVALA_STORM_KILLS=1 \
#     build/tests/storms/storm_tests --gtest_filter=Storm.TEST
# KORVALA_STORM_BUILD=DIR runs the programs of another build folder; BUILD=0
# skips building (for several stress runs side by side).
# The exit code is the verdict; the last lines count kills per kind.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A TESTS=(
  [course-save-all]=CourseSaveAll
  [hard-linked-course]=HardLinkedCourseRoundtrip
  [settings-rewrite]=SettingsRewrite
  [user-create]=UserCreate
  [user-rename]=UserRename
  [result-store]=ResultStore
  [topten-add]=TopTenAdd
  [monitor-logoff]=MonitorLogOffSave
  [review-database]=ReviewDatabaseBuild
)
KIND=${1:-all}
COUNT=${2:-1000}
if [[ "$KIND" == all ]]; then
  KINDS=(course-save-all hard-linked-course settings-rewrite user-create user-rename result-store topten-add monitor-logoff review-database)
elif [[ -n "${TESTS[$KIND]:-}" ]]; then
  KINDS=("$KIND")
else
  echo "stress.sh: no save kind \"$KIND\"; one of: all ${!TESTS[*]}" >&2
  exit 2
fi

JOBS=${JOBS:-2}
if [[ "${BUILD:-1}" != 0 ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
  cmake --build build -j "$JOBS" --target storm_tests coursewright coursewright-cli tallyhawk
fi

SUMMARY=()
STATUS=0
for kind in "${KINDS[@]}"; do
  echo "== $kind: $COUNT kills"
  LOG=$(mktemp)
  if KORVALA_STORM_KILLS=$COUNT KORVALA_STORM_SEED=${KORVALA_STORM_SEED:-$RANDOM$RANDOM} \
     LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
     build/tests/storms/storm_tests --gtest_filter="Storm.${TESTS[$kind]}" --gtest_brief=1 | tee "$LOG"; then
    SUMMARY+=("$kind: $(grep -o '[0-9]* kills ([0-9]* interrupted the save)' "$LOG" | head -n 1), no fault")
  else
    SUMMARY+=("$kind: FAULT")
    STATUS=1
  fi
  rm -f "$LOG"
done
printf '%s\n' "${SUMMARY[@]}"
exit $STATUS
