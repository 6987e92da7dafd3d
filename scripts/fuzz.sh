#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target name filter]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}; filter=${2:-}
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
  if [[ -d "$seeds" ]]; then "$f" -max_total_time="$secs" -rss_limit_mb=2048 "$corpus" "$seeds" || status=1
  else "$f" -max_total_time="$secs" -rss_limit_mb=2048 "$corpus" || status=1; fi
done
exit $status
