#!/usr/bin/env bash
# Runs the drill harness on keyboard-drill lines far outside the usual sizes
# under valgrind's memcheck, and fails on any invalid read or write, any use of
# uninitialised memory, or a drill that does not come to an end. The release
# build is checked as users get it; building the widgets a second time with
# the sanitizers would cost the pipeline more than these few runs.
#   memcheck_outsized.sh CW_BINARY INSTALL_DIR
set -u
binary=$1
install_src=$2
if ! command -v valgrind > /dev/null; then
  echo "valgrind is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$install_src" "$work/install"

f300=$(printf 'f%.0s' $(seq 300))
keys500=$(printf 'f%.0s' $(seq 500))
lines=(
  "EVENT=KEY2;0;$f300;SPACE;2;3"
  "EVENT=KEYINTRO;0;intro;$keys500;PRESS"
  "EVENT=KEY2;0;;SPACE"
  "EVENT=KEY2;0;f;j;SPACE;2;NOSEMI"
  "EVENT=KEY2;0;fj;SPACE;100000;3"
  "EVENT=NEWKEYS;0;$f300;SPACE;100000;99999999"
  "EVENT=WORD;0;$f300 fj;SPACE;2;3"
  "EVENT=KEYBPARAGRAPH;2;%0D%0A%0D%0A  %0D%0A;SPACE"
)
scripts=(
  $'type '"$f300"$'\n'
  $'type fff\n'
  $'type f\n'
  $'type f;\n'
  $'type fj\n'
  $'type ffff ffff\n'
  $'type '"$f300"$' \n'
  $'type f\n'
)
status=0
for i in "${!lines[@]}"; do
  # PCRE's just-in-time code confuses memcheck; the interpreter is checked instead.
  out=$(QT_ENABLE_REGEXP_JIT=0 QT_QPA_PLATFORM=offscreen KORVALA_ROOT="$work/install" \
        timeout 300 valgrind -q --error-exitcode=99 --leak-check=no \
        "$binary" --line "${lines[$i]}" --keys "${scripts[$i]}" 2> "$work/err")
  rc=$?
  case_name=${lines[$i]:0:40}
  if [ $rc -ne 0 ] || ! grep -q '^close=' <<< "$out"; then
    echo "FAIL ($rc): $case_name" >&2
    grep '^==' "$work/err" | head -40 >&2
    status=1
  else
    echo "ok: $case_name"
  fi
done
exit $status
