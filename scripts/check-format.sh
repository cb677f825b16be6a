#!/usr/bin/env bash
# Fails, naming each file and line, when a tracked C++ source differs from what
# clang-format makes of it under the tree's .clang-format. `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' \
    | xargs -0 --no-run-if-empty clang-format --dry-run -Werror
echo "Formatting: every tracked C++ source is as .clang-format says."
