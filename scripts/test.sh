#!/usr/bin/env bash
# Builds and runs every test: the whole suite, then the non-GUI code under AddressSanitizer
# and UndefinedBehaviorSanitizer, then the fuzz targets over their seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
for preset in default asan fuzz; do
    echo "=== $preset ==="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
