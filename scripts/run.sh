#!/usr/bin/env bash
# Builds everything and starts the kitchen demo beside its resource library.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

cd build/bin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting decorview on a virtual X display (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./decorview
fi
exec ./decorview
