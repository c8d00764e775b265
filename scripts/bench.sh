#!/usr/bin/env bash
# Runs every benchmark and prints one table: each figure next to its target.
#
# The installations are made here with tools/make-large-install, in a
# temporary folder (kept with KEEP=1):
#   sample   the sample installation (data/install)
#   x16, x64 the sample's three courses copied 16 and 64 times
#   large    20 synthetic courses, 24,000 drills
#   large4, large16   the large installation four and sixteen times over (80 and
#            320 courses)
#   results1600, results25000, results100000   the sample courses and the
#            editor's user with that many stored results (make-large-install
#            --results; left out when it cannot make them)
#
# Figures:
#   the main window's first paint: the editor started as a user starts it
#   (coursewright --exit-after-first-paint, offscreen), wall and whole-process
#   CPU from exec to its first frame, medians of 11 starts after one that
#   makes its user; on the sample and the large installation, and with 1.6k,
#   25k and 100k stored results (100k at most 10 % slower than 1.6k)
#   the same side by side with TIPP10 on a private Xvfb, paired and
#   interleaved (tools/measure_first_paint.sh, FIRST_PAINT_ROUNDS rounds,
#   default 21; n/a without Xvfb or tipp10)
#   growth of that whole-process CPU with the installation's size:
#   (t_x16 - t_x1) / (t_x4 - t_x1) over large, large4 and large16, beside what
#   linear growth gives for them, the same ratio of their course files' bytes;
#   the growth may be at most 1.1 times that
#   memory per drill line (course_memory_bench; n/a when it is not built)
#   start-up to a filled tree (in-process editor benchmark), sample and large
#   linear growth of that start-up: (t64 - t_sample) / (t16 - t_sample), 4 when linear
#   loading every course of the large installation, as a multiple of "cat" of the same files
#   peak RSS of "coursewright --screenshot" (offscreen), sample and large
#   the monitor's keystroke pipeline (no target; printed for the record)
#   deflating a 768 x 1014 report page image for a PDF, as a multiple of
#   gzip -6 on the same bytes (both CPU times, measured in one run)
#   drawing a three-page typing-test report and painting its pages once, as
#   the preview shows them
#   a 5,000-word typing drill in the offscreen book: load time, and the
#   median time from a keystroke to the end of its repaint over 1,000 keys
#   WordTris: one frame with its drawing (median CPU time), the CPU share of
#   a running game at level 1 over 60 s, and the wake-ups of a paused game
#   Bubbles: one frame with ten bubbles and twenty bobs and its painting
#   (median CPU time), the CPU share of a running game, and the wake-ups of
#   a paused game
#   the pipe game: making and solving a level (median over levels 1-30), one
#   frame with water running and its drawing, a running game's CPU share
#   Clouds and the cloud race: one frame with twenty clouds and its painting
#   (median CPU time), a running game's CPU share, the wake-ups of a paused game
#   the statistics window on a learner with a year of figures and a 1 MiB
#   pair file: from nothing to its first picture (read, built, painted), and
#   a repaint of its heatmap keyboard (wall-clock medians)
#
# Times are CPU times (median of five runs), which a machine shared with other
# work disturbs far less than wall-clock times; "cat" is measured the same way.
#
# Usage: scripts/bench.sh [BUILD_DIR]   (default: build; built first)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=${1:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target coursewright course_load_bench editor_startup_bench \
  keystroke_pipeline_bench text_drill_bench deflate_bench report_draw_bench wordtris_bench bubbles_bench pipe_game_bench clouds_bench cloud_race_bench statistics_window_bench >&2
# Built when this tree has it.
cmake --build "$build" -j "${JOBS:-2}" --target course_memory_bench >/dev/null 2>&1 || true

export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
if [ "${KEEP:-0}" = 1 ]; then
  echo "bench: installations kept in $work" >&2
else
  trap 'rm -rf "$work"' EXIT
fi

make_install() {   # NAME ARGS...
  local name=$1
  shift
  tools/make-large-install "$@" "$work/$name" >/dev/null
}
mkdir -p "$work/sample"
cp -R data/install/. "$work/sample/"
chmod -R u+w "$work/sample"
make_install x16 --sample-copies 16
make_install x64 --sample-copies 64
make_install large --courses 20 --lessons 30 --exercises 8 --drills 5
make_install large4 --courses 80 --lessons 30 --exercises 8 --drills 5
make_install large16 --courses 320 --lessons 30 --exercises 8 --drills 5
if tools/make-large-install --help | grep -q -- --results; then
  for n in 1600 25000 100000; do
    make_install "results$n" --sample-copies 1 --results "$n"
  done
fi

# CPU milliseconds per start-up to a filled tree (median of the benchmark's repetitions).
startup_ms() {   # INSTALL
  KORVALA_LARGE_INSTALL="$work/$1" "$build/benchmarks/editor_startup_bench" \
    --benchmark_filter='^StartupToFilledTree/' --benchmark_repetitions=5 \
    --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "median"]
print("%.2f" % runs[0]["cpu_time"])'
}

# CPU milliseconds to load every course of an installation (in-process benchmark).
load_ms() {   # INSTALL
  KORVALA_LARGE_INSTALL="$work/$1" "$build/benchmarks/course_load_bench" --benchmark_repetitions=5 \
    --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "median"]
print("%.2f" % runs[0]["cpu_time"])'
}

# CPU milliseconds of "cat" of the same course files, warm, median of 21 runs.
cat_ms() {   # INSTALL
  python3 - "$work/$1/lessons" <<'EOF'
import glob, os, resource, statistics, subprocess, sys
files = sorted(glob.glob(os.path.join(sys.argv[1], "*.cnt")))
def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime
runs = []
for _ in range(21):
    before = children_cpu()
    subprocess.run(["cat"] + files, stdout=subprocess.DEVNULL, check=True)
    runs.append((children_cpu() - before) * 1000)
print("%.2f" % statistics.median(runs))
EOF
}

# Peak resident memory in MB of an offscreen editor run that saves a screenshot.
# The first run creates the editor's own user; the second is measured.
peak_rss_mb() {   # INSTALL
  local out
  KORVALA_ROOT="$work/$1" "$build/src/apps/coursewright/coursewright" --screenshot "$work/$1.png" >/dev/null 2>&1
  out=$(KORVALA_ROOT="$work/$1" /usr/bin/time -v "$build/src/apps/coursewright/coursewright" \
    --screenshot "$work/$1.png" 2>&1 >/dev/null)
  echo "$out" | sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' |
    awk '{ printf "%.1f", $1 / 1024 }'
}

# Wall and whole-process CPU milliseconds from exec to the main window's first
# paint (offscreen), medians of RUNS starts after one that makes the editor's
# user; "n/a n/a" for a missing installation or an editor without the option.
first_paint() {   # INSTALL [RUNS]
  python3 - "$build/src/apps/coursewright/coursewright" "$work/$1" "${2:-11}" <<'EOF'
import os, re, statistics, subprocess, sys, time
program, root, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
if not os.path.isdir(root):
    print("n/a n/a")
    sys.exit(0)
env = dict(os.environ, KORVALA_ROOT=root)
walls, cpus = [], []
for n in range(runs + 1):
    started = time.monotonic() * 1000   # CLOCK_MONOTONIC, the clock the editor prints
    run = subprocess.run([program, "--exit-after-first-paint"], env=env, capture_output=True, text=True)
    found = re.search(r"first paint: monotonic_ms=([0-9.]+) cpu_ms=([0-9.]+)", run.stdout)
    if not found:
        print("n/a n/a")
        sys.exit(0)
    if n:
        walls.append(float(found.group(1)) - started)
        cpus.append(float(found.group(2)))
print("%.1f %.1f" % (statistics.median(walls), statistics.median(cpus)))
EOF
}

# Bytes of an installation's course files.
course_bytes() {   # INSTALL
  cat "$work/$1"/lessons/*.cnt | wc -c
}

# Editor / TIPP10 to the first frame on Xvfb: the wall and CPU ratios on the
# sample and on the large installation, or n/a.
paired_first_paint() {
  local out
  if ! command -v Xvfb >/dev/null || ! command -v tipp10 >/dev/null; then
    echo "n/a n/a n/a n/a"
    return
  fi
  # Exit code 1 is a target missed: the figures are still there.
  out=$(tools/measure_first_paint.sh "$build" "${FIRST_PAINT_ROUNDS:-21}" 2>/dev/null) || true
  echo "$out" | awk '
    /coursewright sample \/ TIPP10/ { s = $5 " " $6 }
    /coursewright large \/ TIPP10/ { l = $5 " " $6 }
    END {
      gsub("x", "", s); gsub("x", "", l)
      print (s == "" ? "n/a n/a" : s), (l == "" ? "n/a n/a" : l)
    }'
}

echo "bench: measuring" >&2
read -r fp_sample_wall fp_sample_cpu < <(first_paint sample)
read -r fp_large_wall fp_large_cpu < <(first_paint large)
read -r _ fp_large4 < <(first_paint large4 5)
read -r _ fp_large16 < <(first_paint large16 5)
bytes_large=$(course_bytes large)
bytes_large4=$(course_bytes large4)
bytes_large16=$(course_bytes large16)
read -r _ fp_r1600 < <(first_paint results1600)
read -r _ fp_r25000 < <(first_paint results25000)
read -r _ fp_r100000 < <(first_paint results100000)
read -r pair_sample_wall pair_sample_cpu pair_large_wall pair_large_cpu < <(paired_first_paint)
memory_per_drill=n/a
if [ -x "$build/benchmarks/course_memory_bench" ]; then
  memory_per_drill=$("$build/benchmarks/course_memory_bench" 2>/dev/null |
    sed -n 's/^memory per drill line: *//p' | head -1)
  [ -n "$memory_per_drill" ] || memory_per_drill=n/a
fi
t_sample=$(startup_ms sample)
t_large=$(startup_ms large)
t16=$(startup_ms x16)
t64=$(startup_ms x64)
load_large=$(load_ms large)
cat_large=$(cat_ms large)
rss_sample=$(peak_rss_mb sample)
rss_large=$(peak_rss_mb large)
keystrokes=$("$build/benchmarks/keystroke_pipeline_bench" 2>&1 | sed -n 's/^time per keystroke: *//p')
read -r drill_load drill_key < <("$build/benchmarks/text_drill_bench" --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(sys.stdin)["benchmarks"]}
print("%.2f %.3f" % (runs["DrillLoad"]["real_time"], runs["KeystrokeToRepaint"]["median_ms"]))')
read -r deflate_ms gzip_ms deflate_ratio < <("$build/benchmarks/deflate_bench" --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
run = json.load(sys.stdin)["benchmarks"][0]
print("%.2f %.2f %.3f" % (run["deflate_ms"], run["gzip6_ms"], run["ratio"]))')
report_ms=$("$build/benchmarks/report_draw_bench" --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "median"]
print("%.2f" % runs[0]["cpu_time"])')

wordtris=$("$build/benchmarks/wordtris_bench" 2>/dev/null)
wt_frame=$(echo "$wordtris" | sed -n 's/^frame median: \([0-9.]*\) ms/\1/p')
wt_cpu=$(echo "$wordtris" | sed -n 's/^running cpu: \([0-9.]*\) %.*/\1/p')
wt_paused=$(echo "$wordtris" | sed -n 's/^paused wakes: \([0-9.]*\) per second/\1/p')

bubbles=$("$build/benchmarks/bubbles_bench" 2>/dev/null)
bb_frame=$(echo "$bubbles" | sed -n 's/^frame median: \([0-9.]*\) ms.*/\1/p')
bb_cpu=$(echo "$bubbles" | sed -n 's/^running cpu: \([0-9.]*\) %.*/\1/p')
bb_paused=$(echo "$bubbles" | sed -n 's/^paused wakes: \([0-9.]*\) per second/\1/p')

pipes=$("$build/benchmarks/pipe_game_bench" 2>/dev/null)
pg_level=$(echo "$pipes" | sed -n 's/^level median: \([0-9.]*\) ms/\1/p')
pg_frame=$(echo "$pipes" | sed -n 's/^frame median: \([0-9.]*\) ms/\1/p')
pg_cpu=$(echo "$pipes" | sed -n 's/^running cpu: \([0-9.]*\) %.*/\1/p')

game_figures() {   # BENCH: frame ms, running cpu %, paused wakes per second
  local out
  out=$("$build/benchmarks/$1" 2>/dev/null)
  echo "$(echo "$out" | sed -n 's/^frame median: \([0-9.]*\) ms.*/\1/p')" \
    "$(echo "$out" | sed -n 's/^running cpu: \([0-9.]*\) %.*/\1/p')" \
    "$(echo "$out" | sed -n 's/^paused wakes: \([0-9.]*\) per second/\1/p')"
}
read -r cl_frame cl_cpu cl_paused < <(game_figures clouds_bench)
read -r cr_frame cr_cpu cr_paused < <(game_figures cloud_race_bench)

statwin=$("$build/benchmarks/statistics_window_bench" 2>/dev/null)
sw_open=$(echo "$statwin" | sed -n 's/^window open: \([0-9.]*\) ms.*/\1/p')
sw_repaint=$(echo "$statwin" | sed -n 's/^heatmap repaint: \([0-9.]*\) ms.*/\1/p')

python3 - "$t_sample" "$t_large" "$t16" "$t64" "$load_large" "$cat_large" "$rss_sample" "$rss_large" \
  "$drill_load" "$drill_key" "$keystrokes" "$deflate_ms" "$gzip_ms" "$deflate_ratio" "$report_ms" \
  "$wt_frame" "$wt_cpu" "$wt_paused" "$bb_frame" "$bb_cpu" "$bb_paused" \
  "$pg_level" "$pg_frame" "$pg_cpu" "$cl_frame" "$cl_cpu" "$cl_paused" "$cr_frame" "$cr_cpu" "$cr_paused" "$sw_open" "$sw_repaint" \
  "$fp_sample_wall" "$fp_sample_cpu" "$fp_large_wall" "$fp_large_cpu" "$fp_large4" "$fp_large16" \
  "$bytes_large" "$bytes_large4" "$bytes_large16" "$fp_r1600" "$fp_r25000" "$fp_r100000" \
  "$pair_sample_wall" "$pair_sample_cpu" "$pair_large_wall" "$pair_large_cpu" "$memory_per_drill" <<'EOF'
import sys
t_sample, t_large, t16, t64, load, cat, rss_sample, rss_large, drill_load, drill_key = map(float, sys.argv[1:11])
keystrokes = sys.argv[11].strip()
deflate_ms, gzip_ms, deflate_ratio = map(float, sys.argv[12:15])
report_ms = float(sys.argv[15])
wt_frame, wt_cpu, wt_paused = map(float, sys.argv[16:19])
bb_frame, bb_cpu, bb_paused = map(float, sys.argv[19:22])
pg_level, pg_frame, pg_cpu = map(float, sys.argv[22:25])
cl_frame, cl_cpu, cl_paused, cr_frame, cr_cpu, cr_paused = map(float, sys.argv[25:31])
sw_open, sw_repaint = map(float, sys.argv[31:33])
growth = (t64 - t_sample) / (t16 - t_sample) if t16 > t_sample else float("inf")
load_ratio = load / cat if cat > 0 else float("inf")


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


(fp_sample_wall, fp_sample_cpu, fp_large_wall, fp_large_cpu, fp_large4, fp_large16, bytes_large, bytes_large4,
 bytes_large16, fp_r1600, fp_r25000, fp_r100000, pair_sample_wall, pair_sample_cpu, pair_large_wall,
 pair_large_cpu) = map(number, sys.argv[33:49])
memory_per_drill = sys.argv[49].strip()


def known(*values):
    return all(v is not None for v in values)


def listed(*values):
    if not known(*values):
        return "n/a"
    return " / ".join("%.1f" % v for v in values) + " ms"


def paired(label, wall, cpu, target):
    if not known(wall, cpu):
        return (label, "n/a", "<= %.1f x" % target, None)
    return (label, "%.2f / %.2f x" % (wall, cpu), "<= %.1f x" % target, wall <= target and cpu <= target)


first_paint_rows = [
    ("first paint of the main window, sample: wall / CPU", listed(fp_sample_wall, fp_sample_cpu), "", None),
    ("first paint of the main window, large: wall / CPU", listed(fp_large_wall, fp_large_cpu), "", None),
    paired("first paint / TIPP10 (Xvfb, paired): sample, wall / CPU", pair_sample_wall, pair_sample_cpu, 1.0),
    paired("first paint / TIPP10 (Xvfb, paired): large, wall / CPU", pair_large_wall, pair_large_cpu, 1.2),
    ("first paint with 1.6k / 25k / 100k stored results, CPU", listed(fp_r1600, fp_r25000, fp_r100000), "", None),
]
if known(fp_r1600, fp_r100000):
    slower = fp_r100000 / fp_r1600
    first_paint_rows.append(("first paint, 100k results / 1.6k results", "%.2f x" % slower, "<= 1.10 x",
                             slower <= 1.10))
else:
    first_paint_rows.append(("first paint, 100k results / 1.6k results", "n/a", "<= 1.10 x", None))
first_paint_rows.append(("first paint, large x1 / x4 / x16, CPU", listed(fp_large_cpu, fp_large4, fp_large16), "",
                         None))
if known(fp_large_cpu, fp_large4, fp_large16, bytes_large, bytes_large4, bytes_large16) \
        and fp_large4 > fp_large_cpu and bytes_large4 > bytes_large:
    linear = (bytes_large16 - bytes_large) / (bytes_large4 - bytes_large)
    cpu_growth = (fp_large16 - fp_large_cpu) / (fp_large4 - fp_large_cpu)
    first_paint_rows.append(("growth (t_x16 - t_x1) / (t_x4 - t_x1); linear %.2f" % linear, "%.2f" % cpu_growth,
                             "<= %.2f" % (1.1 * linear), cpu_growth <= 1.1 * linear))
else:
    first_paint_rows.append(("growth (t_x16 - t_x1) / (t_x4 - t_x1)", "n/a", "", None))
first_paint_rows.append(("memory per drill line (course_memory_bench)", memory_per_drill, "", None))

rows = first_paint_rows + [
    ("start-up to a filled tree, sample", "%.2f ms" % t_sample, "<= 5 ms", t_sample <= 5),
    ("start-up to a filled tree, large", "%.2f ms" % t_large, "<= 60 ms", t_large <= 60),
    ("start-up, sample courses x16 / x64", "%.2f / %.2f ms" % (t16, t64), "", None),
    ("growth (t64 - t_sample) / (t16 - t_sample)", "%.2f" % growth, "<= 4.5", growth <= 4.5),
    ("load every course, large", "%.2f ms" % load, "", None),
    ("cat of the same course files", "%.2f ms" % cat, "", None),
    ("load / cat", "%.2f x" % load_ratio, "<= 5 x", load_ratio <= 5),
    ("peak RSS, coursewright --screenshot, sample", "%.1f MB" % rss_sample, "<= 38 MB", rss_sample <= 38),
    ("peak RSS, coursewright --screenshot, large", "%.1f MB" % rss_large, "<= 45 MB", rss_large <= 45),
    ("5,000-word typing drill: load", "%.2f ms" % drill_load, "<= 50 ms", drill_load <= 50),
    ("5,000-word typing drill: key to repaint, median", "%.3f ms" % drill_key, "<= 2 ms", drill_key <= 2),
    ("deflate a 768 x 1014 page image / gzip -6", "%.2f / %.2f ms" % (deflate_ms, gzip_ms), "", None),
    ("deflate / gzip -6", "%.2f x" % deflate_ratio, "<= 1.2 x", deflate_ratio <= 1.2),
    ("three-page report: draw and paint its pages", "%.2f ms" % report_ms, "< 300 ms", report_ms < 300),
    ("WordTris: one frame with its drawing, median", "%.3f ms" % wt_frame, "<= 1 ms", wt_frame <= 1),
    ("WordTris: running game at level 1, 60 s", "%.2f %% of a core" % wt_cpu, "<= 2 %", wt_cpu <= 2),
    ("WordTris: paused game, wake-ups", "%.2f per s" % wt_paused, "<= 1 per s", wt_paused <= 1),
    ("Bubbles: frame, 10 bubbles + 20 bobs, painted, median", "%.3f ms" % bb_frame, "<= 1 ms", bb_frame <= 1),
    ("Bubbles: running game, frames every 15 ms", "%.2f %% of a core" % bb_cpu, "<= 10 %", bb_cpu <= 10),
    ("Bubbles: paused game, wake-ups", "%.2f per s" % bb_paused, "<= 1 per s", bb_paused <= 1),
    ("pipe game: make and solve a level, median of 1-30", "%.3f ms" % pg_level, "<= 5 ms", pg_level <= 5),
    ("pipe game: one frame with water and drawing, median", "%.3f ms" % pg_frame, "<= 1 ms", pg_frame <= 1),
    ("pipe game: running game, 60 s", "%.2f %% of a core" % pg_cpu, "<= 10 %", pg_cpu <= 10),
    ("Clouds: frame, 20 clouds, painted, median", "%.3f ms" % cl_frame, "<= 1 ms", cl_frame <= 1),
    ("Clouds: running game at level 1, 60 s", "%.2f %% of a core" % cl_cpu, "<= 10 %", cl_cpu <= 10),
    ("Clouds: paused game, wake-ups", "%.2f per s" % cl_paused, "<= 1 per s", cl_paused <= 1),
    ("cloud race: frame, 20 clouds, painted, median", "%.3f ms" % cr_frame, "<= 1 ms", cr_frame <= 1),
    ("cloud race: running race, 57 s", "%.2f %% of a core" % cr_cpu, "<= 10 %", cr_cpu <= 10),
    ("cloud race: paused race, wake-ups", "%.2f per s" % cr_paused, "<= 1 per s", cr_paused <= 1),
    ("statistics window: open a year's learner, first paint", "%.2f ms" % sw_open, "<= 150 ms", sw_open <= 150),
    ("statistics window: heatmap repaint, median", "%.3f ms" % sw_repaint, "<= 5 ms", sw_repaint <= 5),
    ("keystroke pipeline, per keystroke", keystrokes, "", None),
]
width = max(len(r[0]) for r in rows)
value_width = max(len(r[1]) for r in rows[:-1])
print("%-*s  %-*s  %-9s  %s" % (width, "figure", value_width, "value", "target", "met"))
for name, value, target, met in rows:
    verdict = "" if met is None else ("yes" if met else "NO")
    print("%-*s  %-*s  %-9s  %s" % (width, name, value_width, value, target, verdict))
EOF
