#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test. Used as it stands by CI (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
# The port threads under ThreadSanitizer: a second, small build of only the
# simulator's port-thread test, run by its CTest label.
cmake -S . -B build-tsan -DKQ_TSAN=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-tsan -j"$jobs" --target simulator_ports_tsan_tests
TSAN_OPTIONS=second_deadlock_stack=1 ctest --test-dir build-tsan -L tsan --no-tests=error --output-on-failure

# Everything else under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-test -DKQ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-test -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j"$jobs"
