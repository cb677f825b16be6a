#!/usr/bin/env bash
# decorrender's JPEG run against its floor and against a Pillow script (bench/pillow_render.py)
# on the same designs of the demo library, in one run: the script once, decorrender --all
# -j 1 and -j 2, and the floor (bench_write_floor: writing the -j 1 run's files anew and
# hashing them with SHA-256) each the best of REPEATS runs (default 5), as whole processes,
# JPEG at quality 90. Prints pictures per second, the bytes written, the ratios to the floor
# and to the script (by the clock and by CPU time) and each run's peak memory; then what
# bench_kept_rows counts of a run of every design (rows coded) and finds of a spread of them
# decoded against plain compressions. Other work on the machine slows the runs by different
# amounts: run it several times, or on an idle machine.
#
#   bench/script_ratio.sh BUILD_DIR [K/N]     share K of N of the designs (default: all)
set -euo pipefail
build=$1
share=${2:-1/1}
repeats=${REPEATS:-5}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's python3-pil belongs to Debian's python3, which a python of the user's may shadow.
python=${PYTHON:-/usr/bin/python3}
library=$build/bin/TolvarKitchen.zrl
work=$(mktemp -d "${TMPDIR:-/tmp}/script-ratio.XXXXXX")
trap 'rm -rf "$work"' EXIT

count=$("$build/bin/bench_script_setup" "$library" "$work/plan" "$share")

# The clock time, the CPU time (user and system) in seconds and the peak resident memory in
# kB of a command.
measure() {
    python3 - "$@" <<'MEASURE'
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
clock = time.monotonic() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print(clock, used.ru_utime + used.ru_stime, used.ru_maxrss)
MEASURE
}

# The best of $repeats runs of decorrender on $1 threads, each into a fresh folder; the last
# run's folder stays as $work/j$1.
best_render() {
    local best="" run
    for r in $(seq "$repeats"); do
        rm -rf "$work/j$1"
        run=$(measure "$build/bin/decorrender" "$library" --all -o "$work/j$1" --format jpg \
            --quality 90 -j "$1" --shard "$share" --quiet)
        best=$(python3 -c 'import sys; a, b = sys.argv[1], sys.argv[2]
print(b if not a or float(b.split()[0]) < float(a.split()[0]) else a)' "$best" "$run")
    done
    echo "$best"
}

script=$(measure "$python" "$here/pillow_render.py" "$work/plan" "$work/script" jpg 90)
one=$(best_render 1)
two=$(best_render 2)
floor=$("$build/bin/bench_write_floor" "$work/j1" "$work" "$repeats")
check=$("$build/bin/bench_kept_rows" "$library" 10)
script_bytes=$(du -sb --apparent-size "$work/script" | cut -f1)

python3 - "$count" "$repeats" "$script_bytes" $script $one $two $floor <<'REPORT'
import sys
count, repeats, script_bytes = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
script, one, two = (tuple(map(float, sys.argv[i:i + 3])) for i in (4, 7, 10))
floor, files, written = float(sys.argv[13]), int(sys.argv[14]), int(sys.argv[15])
print(f"{count} designs, JPEG quality 90, whole processes; decorrender and the floor the best of"
      f" {repeats} runs")
print(f"  written: {files} files, {written} bytes ({written / files:.0f} a file);"
      f" the script's files {script_bytes} bytes")
print(f"  floor (write the same files anew, SHA-256 each)  {floor:6.2f} s"
      f" {count / floor:8.1f} pictures/s")
print(f"  Pillow script     {script[0]:6.2f} s {count / script[0]:8.1f} pictures/s"
      f"   CPU {script[1]:6.2f} s   peak {script[2] / 1024:6.1f} MB")
for name, (clock, cpu, rss) in (("-j 1", one), ("-j 2", two)):
    print(f"  decorrender {name}  {clock:6.2f} s {count / clock:8.1f} pictures/s"
          f" {clock / floor:5.2f}x the floor's time {script[0] / clock:6.2f}x the script;"
          f"  CPU {cpu:6.2f} s {script[1] / cpu:6.2f}x the script's   peak {rss / 1024:6.1f} MB")
REPORT
echo "$check" | sed 's/^/  /'
