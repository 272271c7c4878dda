#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and runs it on the
# bundled examples: writes the transaction statement and the account-opening
# confirmation as PDF files. Run as root from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build BillPrintQZMW

out=${1:-$PWD/out}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program deletes its input after a successful run: give it copies.
for example in statement confirmation; do
  cp "examples/$example.txt" "$work/$example.txt"
  build/app/BillPrintQZMW "$work/$example.txt" "field separator," "quote mark is:@" \
    --pdf "$out/$example.pdf"
  echo "wrote $out/$example.pdf"
done
