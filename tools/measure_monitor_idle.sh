#!/usr/bin/env bash
# What the typing monitor costs while nobody types: resident memory and CPU
# time over an idle period, with its widget shown and its tray icon in a
# real tray host, on a private X server.
#
# Starts Xvfb, the tray host trayer, and tallyhawk on a throw-away copy of
# the sample installation with a user logged on; types a few words with
# xdotool so the widget shows figures, lets everything settle, and then
# measures SECONDS idle seconds (30 by default): the CPU time the monitor
# spent (user + system from /proc/<pid>/stat, and nanoseconds from
# /proc/<pid>/task/*/schedstat), its wake-ups per thread (context switches),
# the X server's CPU time meanwhile (what the monitor's requests and any
# repaint cost there), and its resident memory (VmRSS, and the proportional
# PSS) at the end. Limits: 21 MB resident and 0.025 s of CPU; the script
# ends with 1 when either is exceeded.
#
# Pages of the libraries that other running programs use too (the Qt
# libraries on a Qt desktop, or in other test runs on the same machine)
# count in the resident figure and cannot be given back, so it varies with
# what else runs; the proportional figure does not.
#
# usage: tools/measure_monitor_idle.sh [--seconds N] [BUILD_DIR]
# Needs Xvfb, xdotool and trayer (scripts/setup.sh installs them). Nothing
# outside a temporary folder is touched; everything started is stopped.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
build=build
max_rss_kb=$((21 * 1024))
max_cpu_ns=25000000
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *) build="$1"; shift ;;
  esac
done

tallyhawk="$build/src/apps/tallyhawk/tallyhawk"
[ -x "$tallyhawk" ] || { echo "measure: $tallyhawk is not built" >&2; exit 1; }
for tool in Xvfb xdotool trayer; do
  command -v "$tool" >/dev/null || { echo "measure: $tool is not installed (scripts/setup.sh)" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/korvala-idle.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/runtime" "$work/install/Database"
chmod 700 "$work/runtime"
for f in policy.dyn KVLangs.ini language.eng KVKeyb.ini; do cp "data/install/$f" "$work/install/"; done
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
unset KORVALA_ROOT KORVALA_KEY_SCRIPT KORVALA_XKB_LAYOUT WAYLAND_DISPLAY QT_QPA_PLATFORM

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
pids+=("$xvfb_pid")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "measure: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

trayer --edge bottom --align right --widthtype pixel --width 120 --height 32 >"$work/trayer.log" 2>&1 &
pids+=($!)
sleep 1

"$tallyhawk" --root "$work/install" --user Measure >"$work/tallyhawk.log" 2>&1 &
pid=$!
pids+=("$pid")
tracking=0
for _ in $(seq 100); do
  if "$tallyhawk" --status 2>/dev/null | grep -qx 'state=tracking'; then tracking=1; break; fi
  sleep 0.1
done
[ "$tracking" = 1 ] || { echo "measure: tallyhawk did not start tracking" >&2; cat "$work/tallyhawk.log" >&2; exit 1; }

# A few words, so that the widget has figures and a word line, then quiet:
# the idle end of the burst (6 s), the fade-out and every refresh settle.
xdotool type --delay 120 "some words for the dial to show "
sleep 10

ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# "thread-id nanoseconds" for every thread. The difference of two of these
# counts threads that started meanwhile from 0, and leaves out threads that
# ended meanwhile (a thread pool's idle worker, say), whose time would
# otherwise be taken off.
thread_ns() {
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(awk '{ print $1 }' "$t/schedstat" 2>/dev/null || echo 0)"
  done
}
ns_between() { awk 'NR == FNR { before[$1] = $2; next } { s += $2 - before[$1] } END { print s + 0 }' "$1" "$2"; }
all_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }
# "thread-id name switches" for every thread: voluntary + involuntary.
switches() {
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(cat "$t/comm" | tr ' ' '_') $(awk '/ctxt_switches/ { s += $2 } END { print s }' "$t/status")"
  done
}

t0=$(ticks "$pid"); thread_ns "$pid" >"$work/ns0"; switches "$pid" >"$work/sw0"; x0=$(all_ns "$xvfb_pid")
sleep "$seconds"
t1=$(ticks "$pid"); thread_ns "$pid" >"$work/ns1"; switches "$pid" >"$work/sw1"; x1=$(all_ns "$xvfb_pid")
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
pss_kb=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")
shared_kb=$(awk '/^Shared_(Clean|Dirty):/ { s += $2 } END { print s }' "/proc/$pid/smaps_rollup")
hz=$(getconf CLK_TCK)
cpu_ns=$(ns_between "$work/ns0" "$work/ns1")

echo "tallyhawk idle for $seconds s on Xvfb $DISPLAY with its widget and a tray icon in trayer:"
awk -v t="$((t1 - t0))" -v hz="$hz" 'BEGIN { printf "  CPU (stat):       %.3f s\n", t / hz }'
awk -v n="$cpu_ns" 'BEGIN { printf "  CPU (schedstat):  %.4f s\n", n / 1e9 }'
awk -v k="$rss_kb" -v s="$shared_kb" 'BEGIN { printf "  resident:         %.1f MB (%.1f MB of it shared with other programs)\n", k / 1024, s / 1024 }'
awk -v k="$pss_kb" 'BEGIN { printf "  proportional:     %.1f MB (shared pages divided among their users)\n", k / 1024 }'
awk -v n="$((x1 - x0))" 'BEGIN { printf "  X server CPU:     %.4f s (painting and requests of every client)\n", n / 1e9 }'
echo "  wake-ups per thread (context switches during the idle time):"
join "$work/sw0" "$work/sw1" | awk '{ printf "    %-8s %-16s %d\n", $1, $2, $5 - $3 }'

status=0
if [ "$rss_kb" -gt "$max_rss_kb" ]; then echo "measure: resident memory above 21 MB" >&2; status=1; fi
if [ "$cpu_ns" -gt "$max_cpu_ns" ]; then echo "measure: more than 0.025 s of CPU while idle" >&2; status=1; fi
exit "$status"
