#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each of them for SECONDS
# seconds (default 60), starting from the seeds in fuzz/seeds/:
#   billdata_fuzzer        reading a bill data file and building its tables
#   document_build_fuzzer  the whole document build into a PDF in memory
#   pdf_writer_fuzzer      text items of any UTF-16 text through the PDF writer
# Fails on any crash or sanitizer report, leaks included (LeakSanitizer).
# A resident size of 500-650 MB is AddressSanitizer's quarantine of freed
# memory (256 MB) and its allocator, not a leak: with quarantine_size_mb=0 the
# bill data fuzzer stays near 50 MB.
#
#   scripts/run-fuzzer.sh [SECONDS]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
targets=(billdata_fuzzer document_build_fuzzer pdf_writer_fuzzer)

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DBILLPRINT_BUILD_FUZZERS=ON -DBILLPRINT_BUILD_TESTS=OFF -DBILLPRINT_BUILD_BENCHMARKS=OFF
ninja -C "$build" "${targets[@]}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan-suppressions.txt"
for target in "${targets[@]}"; do
  # New inputs go to a working corpus in the build directory; the seeds stay as they are.
  corpus="$build/fuzz/corpus-$target"
  mkdir -p "$corpus"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz/$target-" "$corpus" "$root/fuzz/seeds"
done
