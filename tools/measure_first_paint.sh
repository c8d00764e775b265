#!/usr/bin/env bash
# Time from starting the course editor to the first frame of its main window,
# side by side with TIPP10 (Debian's tipp10, a typing tutor in Qt as well,
# used here only as a measuring stick), on a private Xvfb.
#
#   tools/measure_first_paint.sh [BUILD_DIR] [RUNS]     (default: build, 21)
#
# What is measured, the same way for both programs (tools/first_paint_watch.c):
#   wall  from the fork of the program to the first damage the X server
#         reports on its main window, i.e. its first frame on the display
#   map   from the fork to the mapping of that window
#   CPU   the program's CPU time at that moment, every thread
#         (/proc/PID/task/*/schedstat), read before the program is killed
# The watcher puts a DAMAGE object on every top-level window as it is created;
# both programs create their windows without a background, so nothing reaches
# a window before the program's own first frame. Windows narrower than 500
# pixels (a progress window, a message box) are not the main window.
#
# Runs are interleaved: each round starts TIPP10, the editor on the sample
# installation and the editor on the large one (tools/make-large-install,
# 20 courses, 24,000 drills) in a rotating order, so both see the same state
# of a shared machine. Ratios are taken per round (editor / TIPP10 of the same
# round) and their median is reported with the medians of each program.
# Both programs start warm (one run each before the rounds), in one private
# HOME and XDG_RUNTIME_DIR, with no session bus; TIPP10 without its
# introduction window, the editor with its user already made.
#
# A last check runs the editor with --exit-after-first-paint under the same
# watcher: the editor's own marker (printed after its first frame was handed
# to the display) and the X server's damage report should agree; the median
# difference is printed.
#
# Targets: editor / TIPP10 <= 1.0 on the sample installation and <= 1.2 on the
# large one, wall and CPU. Exit code 0 when all four are met, 1 otherwise,
# 2 when something needed is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
editor="$(realpath -m "$build")/src/apps/coursewright/coursewright"

for tool in Xvfb cc python3; do
  command -v "$tool" >/dev/null || { echo "measure_first_paint: $tool is missing" >&2; exit 2; }
done
[ -x "$editor" ] || { echo "measure_first_paint: build $editor first" >&2; exit 2; }
tipp10=$(command -v tipp10 || true)

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/first_paint_watch" tools/first_paint_watch.c -lX11 -ldl

# A display number nobody uses.
display=
for n in $(seq 70 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "measure_first_paint: no free display number" >&2; exit 2; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display"

mkdir -p "$work/sample" "$work/home/.config/TIPP10" "$work/runtime"
chmod 700 "$work/runtime"
cp -R data/install/. "$work/sample/"
chmod -R u+w "$work/sample"
tools/make-large-install --courses 20 --lessons 30 --exercises 8 --drills 5 "$work/large" >/dev/null
# TIPP10 starts on its main window, not on its introduction.
printf '[main]\ncheck_illustration=false\nlanguage_layout=us_qwerty_win\nlanguage_lesson=en_us_qwerty\n' \
  >"$work/home/.config/TIPP10/TIPP10.conf"

common=(env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$work/home"
  XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
  XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8)

measure() {   # NAME COMMAND...: one line "NAME map paint cpu" to the results
  local name=$1 line
  shift
  if line=$("$work/first_paint_watch" --timeout "${timeout:-60}" -- "${common[@]}" "$@" 2>>"$work/errors"); then
    echo "$name $line" >>"$work/results"
  else
    echo "measure_first_paint: $name did not paint its window (see below)" >&2
    cat "$work/errors" >&2
    exit 1
  fi
}
run_sample() { measure sample env KORVALA_ROOT="$work/sample" "$editor"; }
run_large() { measure large env KORVALA_ROOT="$work/large" "$editor"; }
run_tipp10() { measure tipp10 "$tipp10"; }

: >"$work/results"
# Warm-up: the editor makes its user, TIPP10 its database. TIPP10's first
# start writes its database statement by statement, each synced: a minute and
# more on a disk, seconds in memory. It is made in memory when /dev/shm is
# there and then copied to the disk, where every measured run works.
run_sample
run_large
if [ -n "$tipp10" ]; then
  if shm=$(mktemp -d -p /dev/shm 2>/dev/null); then
    cp -R "$work/home/." "$shm/"
    timeout=300 measure tipp10 env HOME="$shm" XDG_CONFIG_HOME="$shm/.config" XDG_DATA_HOME="$shm/.local/share" \
      XDG_CACHE_HOME="$shm/.cache" "$tipp10"
    cp -R "$shm/." "$work/home/"
    rm -rf "$shm"
  else
    timeout=300 run_tipp10
  fi
  run_tipp10
fi
: >"$work/results"

echo "measure_first_paint: $runs rounds on display :$display" >&2
for round in $(seq "$runs"); do
  case $((round % 3)) in
    0) order="tipp10 sample large" ;;
    1) order="sample large tipp10" ;;
    2) order="large tipp10 sample" ;;
  esac
  for which in $order; do
    [ "$which" = tipp10 ] && [ -z "$tipp10" ] && continue
    "run_$which"
  done
  echo "round $round" >>"$work/results"
done

# The editor's own marker beside the X server's report.
for _ in $(seq 5); do
  line=$("$work/first_paint_watch" --timeout 60 --output "$work/marker" --let-end -- "${common[@]}" \
    env KORVALA_ROOT="$work/sample" "$editor" --exit-after-first-paint 2>>"$work/errors" || true)
  echo "marker $line $(cat "$work/marker" 2>/dev/null)" >>"$work/results"
done

python3 - "$work/results" "$([ -n "$tipp10" ] && echo yes || echo no)" <<'EOF'
import re, statistics, sys
rounds, current, markers = [], {}, []
for line in open(sys.argv[1]):
    if line.startswith("round"):
        rounds.append(current)
        current = {}
        continue
    name, rest = line.split(" ", 1)
    fields = dict(re.findall(r"(\w+)=([0-9.x-]+)", rest))
    if name == "marker":
        m = re.search(r"monotonic_ms=([0-9.]+)", rest)
        if m and "paint_ms" in fields:
            markers.append(float(fields["start_ms"]) + float(fields["paint_ms"]) - float(m.group(1)))
        continue
    current[name] = {k: float(fields[k]) for k in ("map_ms", "paint_ms", "cpu_ms")}
with_tipp10 = sys.argv[2] == "yes"
med = statistics.median
print("first frame of the main window, %d rounds, medians (ms)" % len(rounds))
print("%-26s %9s %9s %9s" % ("program", "mapped", "painted", "CPU"))
names = [("sample", "coursewright, sample"), ("large", "coursewright, large")]
if with_tipp10:
    names.append(("tipp10", "TIPP10"))
for key, label in names:
    values = [r[key] for r in rounds]
    print("%-26s %9.1f %9.1f %9.1f" % (label, med(v["map_ms"] for v in values), med(v["paint_ms"] for v in values),
                                       med(v["cpu_ms"] for v in values)))
met = True
if with_tipp10:
    print()
    print("%-34s %8s %8s %7s  %s" % ("paired ratio (median of rounds)", "wall", "CPU", "target", "met"))
    for key, label, target in (("sample", "coursewright sample / TIPP10", 1.0), ("large", "coursewright large / TIPP10", 1.2)):
        wall = med(r[key]["paint_ms"] / r["tipp10"]["paint_ms"] for r in rounds)
        cpu = med(r[key]["cpu_ms"] / r["tipp10"]["cpu_ms"] for r in rounds)
        ok = wall <= target and cpu <= target
        met = met and ok
        print("%-34s %7.2fx %7.2fx %6.1fx  %s" % (label, wall, cpu, target, "yes" if ok else "NO"))
else:
    print("TIPP10 is not installed: no ratios")
if markers:
    print()
    print("X server damage report minus the editor's own first-paint marker: median %.2f ms (%d runs)" % (med(markers), len(markers)))
sys.exit(0 if met else 1)
EOF
