#!/usr/bin/env bash
# Sets up, builds and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKQ_TESTS=OFF
cmake --build build -j"$jobs"
# Until the editor exists the main job compiles the sample project and lists
# the panel image it makes.
build/bin/kqtool compile samples/demo.ZVX build/demo.bin~
build/bin/kqtool dump build/demo.bin~
