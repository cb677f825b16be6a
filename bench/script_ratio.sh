#!/usr/bin/env bash
# decorrender against a Pillow script (bench/pillow_render.py) on the same designs of the
# demo library, in one run: the script, then decorrender --all -j 1 and -j 2, as whole
# processes, JPEG at quality 90; prints pictures per second and the ratios, by the clock and
# by CPU time. Run it on an idle machine: the clock is what a user waits, and a busy machine
# makes the script and the program slower by different amounts.
#
#   bench/script_ratio.sh BUILD_DIR [K/N]     share K of N of the designs (default: all)
set -euo pipefail
build=$1
share=${2:-1/1}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's python3-pil belongs to Debian's python3, which a python of the user's may shadow.
python=${PYTHON:-/usr/bin/python3}
library=$build/bin/TolvarKitchen.zrl
work=$(mktemp -d /tmp/script-ratio.XXXXXX)
trap 'rm -rf "$work"' EXIT

count=$("$build/bin/bench_script_setup" "$library" "$work/plan" "$share")

# The clock time and the CPU time (user and system) of a command, in seconds.
measure() {
    python3 - "$@" <<'MEASURE'
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print(time.monotonic() - start, used.ru_utime + used.ru_stime)
MEASURE
}

script=$(measure "$python" "$here/pillow_render.py" "$work/plan" "$work/script" jpg 90)
one=$(measure "$build/bin/decorrender" "$library" --all -o "$work/one" --format jpg --quality 90 \
    -j 1 --shard "$share" --quiet)
two=$(measure "$build/bin/decorrender" "$library" --all -o "$work/two" --format jpg --quality 90 \
    -j 2 --shard "$share" --quiet)

python3 - "$count" $script $one $two <<'REPORT'
import sys
count = int(sys.argv[1])
script, one, two = (tuple(map(float, sys.argv[i:i + 2])) for i in (2, 4, 6))
print(f"{count} designs, JPEG quality 90, whole processes: clock time, and CPU time (user and")
print("system), which a machine that others load changes far less than the clock")
print(f"  Pillow script     {script[0]:6.2f} s {count / script[0]:7.1f} pictures/s"
      f"   CPU {script[1]:6.2f} s")
for name, (clock, cpu) in (("-j 1", one), ("-j 2", two)):
    print(f"  decorrender {name}  {clock:6.2f} s {count / clock:7.1f} pictures/s"
          f" {script[0] / clock:5.2f}x the script;  CPU {cpu:6.2f} s"
          f" {script[1] / cpu:5.2f}x the script's")
REPORT
