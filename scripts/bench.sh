#!/usr/bin/env bash
# Builds the release preset and runs every benchmark. The output ends with one line per
# figure: "figure NAME VALUE".
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target benchmarks
exec ./build/release/benchmarks/benchmarks "$@"
