#!/usr/bin/env bash
# Fuzzes one reader of outside data with libFuzzer for a while:
#   scripts/fuzz.sh TARGET SECONDS
# TARGET is one of the programs in fuzz/CMakeLists.txt without "fuzz_"
# (package, monobmp, catalogue, clipboard, transfer_reply, skin, image,
# project). Builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/, starts from the committed corpus fuzz/corpus/TARGET and
# keeps what it finds in build-fuzz/corpus/TARGET. A crashing input is
# written to build-fuzz/crashes/; once fixed, copy it into
# fuzz/corpus/TARGET so that the normal test run replays it.
set -euo pipefail

if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
cd "$(dirname "$0")/.."
if [ ! -d "fuzz/corpus/$target" ]; then
  echo "fuzz.sh: no fuzz target '$target' (see fuzz/corpus/)" >&2
  exit 2
fi

# clang and its runtime (libFuzzer) are needed here only, not by the normal
# build.
bash scripts/setup.sh clang libclang-rt-14-dev

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKQ_FUZZ=ON -DKQ_TESTS=OFF "${launcher[@]}"
cmake --build build-fuzz -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "fuzz_$target"

mkdir -p "build-fuzz/corpus/$target" build-fuzz/crashes
# The catalogues the readers need are the repository's.
export KQCONFIG_HOME="$PWD"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix=build-fuzz/crashes/ \
  "build-fuzz/corpus/$target" "fuzz/corpus/$target"
