#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time; an input that runs
# longer than the per-input time-out is reported as a hang (and saved as timeout-*).
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target name filter]
# FUZZ_INPUT_TIMEOUT: seconds allowed to one input (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}; filter=${2:-}; per_input=${FUZZ_INPUT_TIMEOUT:-10}
scripts/install-deps.sh
scripts/build.sh fuzz
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
status=0
for f in build/fuzz/fuzz/fuzz_*; do
  [[ -f "$f" && -x "$f" ]] || continue
  name=$(basename "$f")
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  corpus=build/fuzz/corpus/$name; mkdir -p "$corpus"
  seeds=fuzz/seeds/${name#fuzz_}
  echo "== $name ($secs s)"
  opts=(-max_total_time="$secs" -timeout="$per_input" -rss_limit_mb=2048 -artifact_prefix="build/fuzz/$name-")
  if [[ -d "$seeds" ]]; then "$f" "${opts[@]}" "$corpus" "$seeds" || status=1
  else "$f" "${opts[@]}" "$corpus" || status=1; fi
done
exit $status
