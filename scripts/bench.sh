#!/usr/bin/env bash
# Builds in Release and runs every benchmark (each one beside its anchor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh bench
for b in build/bench/bench/bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=1 "$@"
done
