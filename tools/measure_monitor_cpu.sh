#!/usr/bin/env bash
# What the typing monitor costs per key, side by side with Workrave (which
# only counts keys), on a private X server.
#
# Starts Xvfb, tallyhawk on a throw-away copy of the sample installation,
# and Workrave when it is installed; types the same keys for both with
# xdotool (400 by default, about 20 a second); and prints the CPU time each
# program spent meanwhile, read from /proc/<pid>/stat (user + system time,
# in clock ticks) and, more finely, from /proc/<pid>/task/*/schedstat.
# tallyhawk's figure is split into its main thread and its other threads
# (the capture thread). The typing is done --runs times (3 by default) with
# both programs running throughout; each run is printed, then the median.
#
# usage: tools/measure_monitor_cpu.sh [--keys N] [--delay MS] [--runs N] [BUILD_DIR]
# Needs Xvfb and xdotool (scripts/setup.sh installs them). The side-by-side
# figure needs Workrave and, for its session bus, dbus-launch: only this
# tool uses them, so setup.sh leaves them out
# ("apt-get install workrave dbus-x11"). Nothing outside a temporary folder
# is touched; everything started is stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

keys=400
delay=100
runs=3
build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --keys) keys="$2"; shift 2 ;;
    --delay) delay="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    *) build="$1"; shift ;;
  esac
done

tallyhawk="$build/src/apps/tallyhawk/tallyhawk"
[ -x "$tallyhawk" ] || { echo "measure: $tallyhawk is not built" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure: $tool is not installed (scripts/setup.sh)" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/korvala-measure.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A private world: home, runtime, configuration and a copy of the installation.
mkdir -p "$work/home" "$work/runtime" "$work/install/Database"
chmod 700 "$work/runtime"
for f in policy.dyn KVLangs.ini language.eng KVKeyb.ini; do cp "data/install/$f" "$work/install/"; done
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
unset KORVALA_ROOT KORVALA_KEY_SCRIPT KORVALA_XKB_LAYOUT WAYLAND_DISPLAY

# Xvfb picks a free display itself and writes its number to the pipe.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "measure: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

"$tallyhawk" --root "$work/install" --user Measure >"$work/tallyhawk.log" 2>&1 &
tallyhawk_pid=$!
pids+=("$tallyhawk_pid")
tracking=0
for _ in $(seq 100); do
  if "$tallyhawk" --status 2>/dev/null | grep -qx 'state=tracking'; then tracking=1; break; fi
  sleep 0.1
done
[ "$tracking" = 1 ] || { echo "measure: tallyhawk did not start tracking" >&2; cat "$work/tallyhawk.log" >&2; exit 1; }

workrave_pid=""
if command -v workrave >/dev/null; then
  if command -v dbus-launch >/dev/null; then
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
  fi
  workrave >"$work/workrave.log" 2>&1 &
  workrave_pid=$!
  pids+=("$workrave_pid")
fi
sleep 3   # both settle: start-up work is not part of the figure

# CPU of a process from /proc/<pid>/stat: user + system ticks (fields 14
# and 15; the name in field 2 may hold blanks, so fields count after ")").
ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# Nanoseconds on the CPU of one thread, or of all threads but the main one.
thread_ns() { awk '{ print $1 }' "/proc/$1/task/$2/schedstat" 2>/dev/null || echo 0; }
others_ns() {
  local sum=0 t
  for t in /proc/"$1"/task/*; do
    t="${t##*/}"
    [ "$t" = "$1" ] && continue
    sum=$((sum + $(thread_ns "$1" "$t")))
  done
  echo "$sum"
}
all_ns() { echo $(( $(thread_ns "$1" "$1") + $(others_ns "$1") )); }

hz=$(getconf CLK_TCK)
status_value() { "$tallyhawk" --status | sed -n "s/^$1=//p"; }
seconds() { awk -v v="$1" -v d="$2" 'BEGIN { printf "%.3f", v / d }'; }
median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Lower-case words and blanks: one key each, without Shift.
text=""
words=(the quick brown fox jumps over a lazy dog while typing tutors count every key)
i=0
while [ ${#text} -lt "$keys" ]; do text+="${words[i % ${#words[@]}]} "; i=$((i + 1)); done
text="${text:0:$keys}"

printf '%-4s %-10s %12s %14s %14s %16s\n' run program "stat CPU s" "schedstat s" "main thread s" "other threads s"
t_stat=""; t_sched=""; t_main=""; t_other=""; w_stat=""; w_sched=""
for run in $(seq "$runs"); do
  hits_before=$(status_value totalHits)
  t0=$(ticks "$tallyhawk_pid"); m0=$(thread_ns "$tallyhawk_pid" "$tallyhawk_pid"); o0=$(others_ns "$tallyhawk_pid")
  if [ -n "$workrave_pid" ]; then w0=$(ticks "$workrave_pid"); wn0=$(all_ns "$workrave_pid"); fi
  started=$(date +%s.%N)
  xdotool type --delay "$delay" "$text"
  finished=$(date +%s.%N)
  sleep 1   # the last keys are taken in
  t1=$(ticks "$tallyhawk_pid"); m1=$(thread_ns "$tallyhawk_pid" "$tallyhawk_pid"); o1=$(others_ns "$tallyhawk_pid")
  if [ -n "$workrave_pid" ]; then w1=$(ticks "$workrave_pid"); wn1=$(all_ns "$workrave_pid"); fi
  hits_after=$(status_value totalHits)

  rate=$(awk -v n="$keys" -v a="$started" -v b="$finished" 'BEGIN { printf "%.1f", n / (b - a) }')
  echo "run $run: $keys keys typed at $rate keys/s on Xvfb $DISPLAY; tallyhawk counted $((hits_after - hits_before)) of them"
  ts=$(seconds $((t1 - t0)) "$hz"); tn=$(seconds $(( (m1 - m0) + (o1 - o0) )) 1000000000)
  tm=$(seconds $((m1 - m0)) 1000000000); to=$(seconds $((o1 - o0)) 1000000000)
  printf '%-4s %-10s %12s %14s %14s %16s\n' "$run" tallyhawk "$ts" "$tn" "$tm" "$to"
  t_stat+=" $ts"; t_sched+=" $tn"; t_main+=" $tm"; t_other+=" $to"
  if [ -n "$workrave_pid" ]; then
    if ! kill -0 "$workrave_pid" 2>/dev/null; then
      echo "workrave ended early; see its messages:"; cat "$work/workrave.log"; workrave_pid=""
    else
      ws=$(seconds $((w1 - w0)) "$hz"); wn=$(seconds $((wn1 - wn0)) 1000000000)
      printf '%-4s %-10s %12s %14s\n' "$run" workrave "$ws" "$wn"
      w_stat+=" $ws"; w_sched+=" $wn"
    fi
  fi
done

echo "median of $runs runs:"
printf '%-4s %-10s %12s %14s %14s %16s\n' "" tallyhawk "$(echo "$t_stat" | median)" "$(echo "$t_sched" | median)" \
  "$(echo "$t_main" | median)" "$(echo "$t_other" | median)"
if [ -n "$workrave_pid" ]; then
  printf '%-4s %-10s %12s %14s\n' "" workrave "$(echo "$w_stat" | median)" "$(echo "$w_sched" | median)"
else
  echo "workrave is not running: no side-by-side figure (apt-get install workrave dbus-x11)"
fi
