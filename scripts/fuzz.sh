#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time; an input that runs
# longer than the per-input time-out is reported as a hang (and saved as timeout-*).
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target name filter]
# FUZZ_INPUT_TIMEOUT: seconds allowed to one input (default 10).
# FUZZ_JOBS: processes fuzzing each target side by side (default: the cores we have); the run
# still stops at the first crash, leak or hang.
# The targets that run faster with libFuzzer's plain schedule set -entropic=0 themselves (their
# LLVMFuzzerInitialize, fuzz/OptionsFuzzer.h), so that a run by hand gets it too; the summary
# says which schedule each target ran with.
# Some targets keep shorter allocation stacks and a smaller quarantine than the sanitizer's
# defaults (their __asan_default_options); the environment wins, so an artifact is replayed with
# full stacks (and the run's leak suppressions) by
#   LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ASAN_OPTIONS=malloc_context_size=30:quarantine_size_mb=256 \
#     build/fuzz/fuzz/<target> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}; filter=${2:-}; per_input=${FUZZ_INPUT_TIMEOUT:-10}
jobs=${FUZZ_JOBS:-$(nproc)}
scripts/install-deps.sh
scripts/build.sh fuzz
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
status=0
bilan=()
for f in build/fuzz/fuzz/fuzz_*; do
  [[ -f "$f" && -x "$f" ]] || continue
  name=$(basename "$f")
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  corpus=build/fuzz/corpus/$name; mkdir -p "$corpus"
  seeds=fuzz/seeds/${name#fuzz_}
  echo "== $name ($secs s)"
  opts=(-max_total_time="$secs" -timeout="$per_input" -rss_limit_mb=2048 -artifact_prefix="build/fuzz/$name-")
  # One process is the only writer of its corpus folder. libFuzzer's reload (each second, for
  # what other processes added) lists the whole folder and reads again each file of the latest
  # second, running again those it had not kept: most of a folder that was just copied.
  if (( jobs > 1 )); then opts+=(-fork="$jobs"); else opts+=(-reload=0); fi
  journal=build/fuzz/$name.log
  dossiers=("$corpus"); [[ -d "$seeds" ]] && dossiers+=("$seeds")
  "$f" "${opts[@]}" "${dossiers[@]}" 2>&1 | tee "$journal" || status=1
  # libFuzzer ends with "Done N runs in S second(s)"; a crash leaves the last status line.
  execs=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$journal" | tail -1 | awk '{print $2, $5}' || true)
  calendrier=$(grep -q 'entropic power schedule' "$journal" && echo entropique || echo simple)
  if [[ -n "$execs" ]]; then
    read -r runs secondes <<<"$execs"
    bilan+=("$(printf '%-32s %10s executions  %8s exec/s  %s' "$name" "$runs" "$(( runs / (secondes > 0 ? secondes : 1) ))" "$calendrier")")
  else
    # Forked runs only print "#N: ... exec/s R ..." status lines; a stopped run, its last one.
    statut=$(grep -oE '#[0-9]+.*exec/s:? [0-9]+' "$journal" | tail -1 || true)
    if [[ -n "$statut" ]]; then
      bilan+=("$(printf '%-32s %10s executions  %8s exec/s  %s' "$name" "$(sed -E 's/^#([0-9]+).*/\1/' <<<"$statut")" \
        "$(sed -E 's/.*exec\/s:? ([0-9]+)$/\1/' <<<"$statut")" "$calendrier")")
    else
      bilan+=("$(printf '%-32s %s' "$name" "no status line")")
    fi
  fi
done
echo "== Executions"
printf '%s\n' "${bilan[@]}"
exit $status
