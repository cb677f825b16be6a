#!/usr/bin/env bash
# Builds and runs every test: first the format check and a configure of a clean clone (its
# tests must find their data inside the repository), then the whole suite and the Debian
# package made from it, then the non-GUI code under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets over their seeds. Warnings stop the
# builds (the presets set CMAKE_COMPILE_WARNING_AS_ERROR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "=== format ==="
scripts/check-format.sh

echo "=== clean clone ==="
# A clone of HEAD alone in an empty folder configures with its tests: nothing the tests read
# lies outside the repository.
clone_parent=$(mktemp -d)
trap 'rm -rf "$clone_parent"' EXIT
git clone --quiet --no-hardlinks . "$clone_parent/decorsuite"
(cd "$clone_parent/decorsuite" && cmake --preset default >configure.log) \
    || { cat "$clone_parent/decorsuite/configure.log"; exit 1; }
echo "A clone in $clone_parent configures with its tests."
rm -rf "$clone_parent"
trap - EXIT

export QT_QPA_PLATFORM=offscreen
for preset in default asan fuzz; do
    echo "=== $preset ==="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
    if [ "$preset" = default ]; then
        echo "=== package ==="
        scripts/check-package.sh build
    fi
done
