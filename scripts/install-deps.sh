#!/usr/bin/env bash
# Installs the Debian packages the suite needs, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git ccache
    qt6-base-dev libgl-dev libjpeg62-turbo-dev libpng-dev libtomlplusplus-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth
    dpkg-dev file clang-format  # cpack -G DEB (dpkg-shlibdeps), and the format check
    xdotool imagemagick  # scripts/screenshot.sh: real mouse clicks and the window's capture
    lintian appstream  # scripts/check-package.sh: the package's and the metainfo's checks
    man-db bash-completion  # the manual pages' and completions' tests (groff, bash-completion)
    libssl-dev nlohmann-json3-dev  # decorrender: its manifest's SHA-256 and JSON lines
    slurm-wlm munge  # decorrender's array-job test on a single-node Slurm
    libwebp-dev python3-pil  # decorrender --format webp; bench/pillow_render.py, what it is measured against
    chromium  # decorrender --web: its site tested in a headless browser
    poppler-utils  # decorview's design sheet: its tests read the PDF back (pdftotext, pdftoppm, pdfimages)
    libopencv-dev  # studio/: assisted masks (GrabCut), straight lines, a rectangle's perspective
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
