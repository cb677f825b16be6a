#!/usr/bin/env bash
# Builds only what the kitchen demo needs (decorview, its resource library and zrl) into
# build-run/ and starts the demo beside its library. The tests, benchmarks and the command
# runner's builds are left to scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
# The compiler cache serves every clone of the tree wherever it lies: paths inside it are
# hashed relative to it, and the build folder's own path is left out.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
scripts/install-deps.sh
cmake --preset run
cmake --build --preset run

cd build-run/bin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting decorview on a virtual X display (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./decorview
fi
exec ./decorview
