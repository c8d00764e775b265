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
# Two cases. By default the bursts follow each other and each is counted
# until 1 s after its last key. With --after-pause each burst comes after a
# pause: the tool first waits until tallyhawk's widget has faded out (the
# monitor is at rest and has given back its pages), then types, and counts
# until --count-after seconds (10) after the burst's last key, so that the
# refresh until the idle mark, the fade-out and whatever happens at rest
# are part of the figure. It prints each program's CPU per key, their
# ratio, and tallyhawk's resident memory 1 s after the burst and at the end.
# --rate sets the typing speed in keys per second instead of --delay.
# xdotool waits half its delay after a key's press and half after its
# release, and a character is one press and one release: a delay of D ms
# types about 2000 / D characters a second (19.6 keys/s is a delay of about
# 102 ms, 38 keys/s about 53 ms). The rate reached is printed with each run.
#
# usage: tools/measure_monitor_cpu.sh [--keys N] [--delay MS | --rate KEYS_PER_S] [--runs N]
#                                     [--after-pause] [--count-after S] [BUILD_DIR]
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
after_pause=0
count_after=10
while [ $# -gt 0 ]; do
  case "$1" in
    --keys) keys="$2"; shift 2 ;;
    --delay) delay="$2"; shift 2 ;;
    --rate) delay=$(awk -v r="$2" 'BEGIN { if (r <= 0) exit 1; printf "%d", 2000 / r + 0.5 }') \
              || { echo "measure: --rate needs a positive number" >&2; exit 1; }; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --after-pause) after_pause=1; shift ;;
    --count-after) count_after="$2"; shift 2 ;;
    -h|--help) sed -n '2,31p' "$0"; exit 0 ;;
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

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
per_key_us() { awk -v s="$1" -v n="$keys" 'BEGIN { printf "%.1f", s * 1e6 / n }'; }
# The widget has faded out (its opacity fell below 70): the monitor is at
# rest. Asked before a run only, as asking costs the monitor a little.
wait_at_rest() {
  local o
  for _ in $(seq 300); do
    o=$(status_value opacity)
    if [ -n "$o" ] && [ "$o" -lt 70 ]; then sleep 1; return 0; fi
    sleep 0.1
  done
  echo "measure: tallyhawk's widget did not fade out within 30 s" >&2
  exit 1
}

if [ "$after_pause" = 1 ]; then
  echo "each burst after a pause: counted until ${count_after} s after its last key"
  # A first burst, so that every measured one follows a fade-out.
  xdotool type --delay "$delay" "a few words first "
fi

printf '%-4s %-10s %12s %14s %14s %16s %10s\n' run program "stat CPU s" "schedstat s" "main thread s" "other threads s" "us/key"
t_stat=""; t_sched=""; t_main=""; t_other=""; w_stat=""; w_sched=""; r_burst=""; r_end=""
for run in $(seq "$runs"); do
  [ "$after_pause" = 1 ] && wait_at_rest
  hits_before=$(status_value totalHits)
  t0=$(ticks "$tallyhawk_pid"); m0=$(thread_ns "$tallyhawk_pid" "$tallyhawk_pid"); o0=$(others_ns "$tallyhawk_pid")
  if [ -n "$workrave_pid" ]; then w0=$(ticks "$workrave_pid"); wn0=$(all_ns "$workrave_pid"); fi
  started=$(date +%s.%N)
  xdotool type --delay "$delay" "$text"
  finished=$(date +%s.%N)
  sleep 1   # the last keys are taken in
  rss_burst=$(rss_kb "$tallyhawk_pid")
  if [ "$after_pause" = 1 ]; then
    sleep "$(awk -v f="$finished" -v c="$count_after" -v now="$(date +%s.%N)" \
      'BEGIN { d = f + c - now; printf "%.3f", (d > 0 ? d : 0) }')"
  fi
  t1=$(ticks "$tallyhawk_pid"); m1=$(thread_ns "$tallyhawk_pid" "$tallyhawk_pid"); o1=$(others_ns "$tallyhawk_pid")
  if [ -n "$workrave_pid" ]; then w1=$(ticks "$workrave_pid"); wn1=$(all_ns "$workrave_pid"); fi
  rss_end=$(rss_kb "$tallyhawk_pid")
  hits_after=$(status_value totalHits)

  rate=$(awk -v n="$keys" -v a="$started" -v b="$finished" 'BEGIN { printf "%.1f", n / (b - a) }')
  echo "run $run: $keys keys typed at $rate keys/s on Xvfb $DISPLAY; tallyhawk counted $((hits_after - hits_before)) of them;" \
    "resident $(mb "$rss_burst") MB 1 s after the burst, $(mb "$rss_end") MB at the end"
  ts=$(seconds $((t1 - t0)) "$hz"); tn=$(seconds $(( (m1 - m0) + (o1 - o0) )) 1000000000)
  tm=$(seconds $((m1 - m0)) 1000000000); to=$(seconds $((o1 - o0)) 1000000000)
  printf '%-4s %-10s %12s %14s %14s %16s %10s\n' "$run" tallyhawk "$ts" "$tn" "$tm" "$to" "$(per_key_us "$tn")"
  t_stat+=" $ts"; t_sched+=" $tn"; t_main+=" $tm"; t_other+=" $to"; r_burst+=" $rss_burst"; r_end+=" $rss_end"
  if [ -n "$workrave_pid" ]; then
    if ! kill -0 "$workrave_pid" 2>/dev/null; then
      echo "workrave ended early; see its messages:"; cat "$work/workrave.log"; workrave_pid=""
    else
      ws=$(seconds $((w1 - w0)) "$hz"); wn=$(seconds $((wn1 - wn0)) 1000000000)
      printf '%-4s %-10s %12s %14s %14s %16s %10s\n' "$run" workrave "$ws" "$wn" "" "" "$(per_key_us "$wn")"
      w_stat+=" $ws"; w_sched+=" $wn"
    fi
  fi
done

echo "median of $runs runs:"
t_med=$(echo "$t_sched" | median)
printf '%-4s %-10s %12s %14s %14s %16s %10s\n' "" tallyhawk "$(echo "$t_stat" | median)" "$t_med" \
  "$(echo "$t_main" | median)" "$(echo "$t_other" | median)" "$(per_key_us "$t_med")"
if [ -n "$workrave_pid" ]; then
  w_med=$(echo "$w_sched" | median)
  printf '%-4s %-10s %12s %14s %14s %16s %10s\n' "" workrave "$(echo "$w_stat" | median)" "$w_med" "" "" \
    "$(per_key_us "$w_med")"
  awk -v t="$t_med" -v w="$w_med" 'BEGIN { if (w > 0) printf "tallyhawk / workrave (schedstat): %.2fx\n", t / w }'
else
  echo "workrave is not running: no side-by-side figure (apt-get install workrave dbus-x11)"
fi
echo "tallyhawk resident (median): $(mb "$(echo "$r_burst" | median)") MB 1 s after a burst," \
  "$(mb "$(echo "$r_end" | median)") MB at the end of a run"
