#!/usr/bin/env bash
# Writes the seed streams of the fuzz_scene target into this folder: the demo's scene as it
# saves itself, and variants of it (see fuzz/MakeSceneSeeds.cpp). Run it from the
# repository's top folder after a build of the fuzz preset, and commit what it writes:
#   cmake --build build-fuzz --target make_scene_seeds && fuzz/seeds/scene/make-seeds.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
rm -f "$here"/*.scene
"$top/build-fuzz/bin/make_scene_seeds" "$here"
