#!/usr/bin/env bash
# decorrender against a Pillow script (bench/pillow_render.py) on the same designs of the
# demo library, in one run: the script, then decorrender --all -j 1 and -j 2, as whole
# processes timed by the clock, JPEG at quality 90; prints pictures per second and the
# ratios. Run it on an idle machine: the clock is the only fair measure between a script and
# a program, and a busy machine makes both slower by different amounts.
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

seconds() {  # the clock time of a command, in seconds
    local start=$EPOCHREALTIME
    "$@" >/dev/null || return 1
    python3 -c "print($EPOCHREALTIME - $start)"
}

script=$(seconds "$python" "$here/pillow_render.py" "$work/plan" "$work/script" jpg 90)
one=$(seconds "$build/bin/decorrender" "$library" --all -o "$work/one" --format jpg --quality 90 \
    -j 1 --shard "$share" --quiet)
two=$(seconds "$build/bin/decorrender" "$library" --all -o "$work/two" --format jpg --quality 90 \
    -j 2 --shard "$share" --quiet)

python3 - "$count" "$script" "$one" "$two" <<'REPORT'
import sys
count, script, one, two = int(sys.argv[1]), *map(float, sys.argv[2:])
print(f"{count} designs, JPEG quality 90, clock time of whole processes")
print(f"  Pillow script     {script:6.2f} s  {count / script:7.1f} pictures/s")
for name, t in (("-j 1", one), ("-j 2", two)):
    print(f"  decorrender {name}  {t:6.2f} s  {count / t:7.1f} pictures/s"
          f"  {script / t:5.2f}x the script")
REPORT
