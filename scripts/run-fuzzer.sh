#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs the bill data fuzzer for
# SECONDS seconds (default 60), starting from the seeds in fuzz/seeds/.
# Fails on any crash or sanitizer report.
#
#   scripts/run-fuzzer.sh [SECONDS]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DBILLPRINT_BUILD_FUZZERS=ON -DBILLPRINT_BUILD_TESTS=OFF -DBILLPRINT_BUILD_BENCHMARKS=OFF
ninja -C "$build" billdata_fuzzer

# New inputs go to the working corpus in the build directory; the seeds stay as they are.
corpus="$build/fuzz/corpus"
mkdir -p "$corpus"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/fuzz/billdata_fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -print_final_stats=1 "$corpus" "$root/fuzz/seeds"
