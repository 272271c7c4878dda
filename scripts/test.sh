#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs the whole test
# suite against a real CUPS server and a real X server, checks the Debian package
# (built, installed with apt, run, removed), then runs the fuzzer.
# Run as root from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# pdf.js, a reader the PDF tests read the output back with, at its locked version
npm ci --prefix tests/pdf/pdfjs --no-audit --no-fund
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
ninja -C build

trap 'bash scripts/test-services.sh stop' EXIT
eval "$(bash scripts/test-services.sh start)"
ctest --test-dir build --output-on-failure
bash scripts/check-package.sh

bash scripts/run-fuzzer.sh "${BILLPRINT_FUZZ_SECONDS:-30}"
