#!/usr/bin/env bash
# Fuzzes one reader of outside data with libFuzzer for a while:
#   scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]
# TARGET is one of the programs in fuzz/CMakeLists.txt without "fuzz_"
# (package, monobmp, catalogue, clipboard, transfer_reply, dump, skin, image,
# project). Builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/, starts from the committed corpus fuzz/corpus/TARGET and
# keeps what it finds in build-fuzz/corpus/TARGET. A crashing input is
# written to build-fuzz/crashes/; once fixed, copy it into
# fuzz/corpus/TARGET so that the normal test run replays it.
#
# An input that runs longer than 10 s counts as a hang (-timeout=10). The
# options after SECONDS go to libFuzzer as they are and win over these
# defaults, e.g. -timeout=60, -jobs=2, -print_coverage=1, -dict=FILE.
set -euo pipefail

if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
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

# What a target needs beyond its corpus: the skins are the repository's
# own (the SEEDS of fuzz/CMakeLists.txt, too large to copy into the corpus),
# and only inputs of their size reach the LCD.
seeds=()
options=(-timeout=10)
case $target in
  skin)
    seeds=(lib/jr5043.bmp lib/jr5043e.bmp)
    options+=(-max_len=1048576)
    ;;
esac
seedFolder=build-fuzz/seeds/$target
rm -rf "$seedFolder"
mkdir -p "$seedFolder" "build-fuzz/corpus/$target" build-fuzz/crashes
if [ ${#seeds[@]} -gt 0 ]; then
  cp "${seeds[@]}" "$seedFolder/"
fi

# The catalogues the readers need are the repository's.
export KQCONFIG_HOME="$PWD"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix=build-fuzz/crashes/ "${options[@]}" "$@" \
  "build-fuzz/corpus/$target" "fuzz/corpus/$target" "$seedFolder"
