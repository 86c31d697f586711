#!/usr/bin/env bash
# Sets up, builds and starts the editor on the sample project. Without a
# display it says so and writes a picture of the editor with the sample open.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKQ_TESTS=OFF
cmake --build build -j"$jobs"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/bin/KQconfig samples/demo.ZVX
fi
echo "No display: writing a picture of the editor with samples/demo.ZVX open to build/KQconfig-demo.png instead."
QT_QPA_PLATFORM=offscreen build/bin/KQconfig samples/demo.ZVX --screenshot build/KQconfig-demo.png
echo "Written: build/KQconfig-demo.png"
