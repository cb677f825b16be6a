#!/usr/bin/env bash
# Builds and runs the tests in stages, in this order:
#
#   format   the format check of the C++ sources
#   clone    a configure of a clean clone (its tests must find their data inside the repository)
#   default  the whole suite (build/)
#   package  the Debian package made from build/ and its checks (builds build/ if need be)
#   asan     the non-GUI code under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz     the fuzz targets over their seeds
#
# scripts/test.sh STAGE... runs the stages named, in the order above; with no stage it runs
# them all, as CI does. Warnings stop the builds (the presets set
# CMAKE_COMPILE_WARNING_AS_ERROR).
set -euo pipefail
cd "$(dirname "$0")/.."
# The compiler cache serves every clone of the tree wherever it lies: paths inside it are
# hashed relative to it, and the build folder's own path is left out.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

stages=(format clone default package asan fuzz)
usage() {
    echo "usage: scripts/test.sh [STAGE]...   (stages: ${stages[*]}; none: all)" >&2
    exit 2
}
declare -A wanted=()
for stage in "$@"; do
    case " ${stages[*]} " in
        *" $stage "*) wanted[$stage]=1 ;;
        *) echo "scripts/test.sh: unknown stage '$stage'" >&2; usage ;;
    esac
done
if [ $# -eq 0 ]; then
    for stage in "${stages[@]}"; do
        wanted[$stage]=1
    done
fi

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

stage_format() {
    scripts/check-format.sh
}

stage_clone() {
    # A clone of HEAD alone in an empty folder configures with its tests: nothing the tests
    # read lies outside the repository.
    clone_parent=$(mktemp -d)
    trap 'rm -rf "$clone_parent"' EXIT
    git clone --quiet --no-hardlinks . "$clone_parent/decorsuite"
    (cd "$clone_parent/decorsuite" && cmake --preset default >configure.log) \
        || { cat "$clone_parent/decorsuite/configure.log"; return 1; }
    echo "A clone in $clone_parent configures with its tests."
    rm -rf "$clone_parent"
    trap - EXIT
}

build_preset() {
    cmake --preset "$1"
    cmake --build --preset "$1"
}

stage_default() {
    build_preset default
    ctest --preset default
}

stage_package() {
    build_preset default
    scripts/check-package.sh build
}

stage_asan() {
    build_preset asan
    ctest --preset asan
}

stage_fuzz() {
    build_preset fuzz
    ctest --preset fuzz
}

for stage in "${stages[@]}"; do
    if [ -n "${wanted[$stage]:-}" ]; then
        echo "=== $stage ==="
        "stage_$stage"
    fi
done
