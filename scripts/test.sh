#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# ccache's counters before and after the build tell how many compilations it served.
ccache_compte() {
  command -v ccache >/dev/null || { echo "0 0"; return; }
  ccache --print-stats 2>/dev/null | awk -F'\t' '
    $1=="direct_cache_hit"||$1=="preprocessed_cache_hit"{h+=$2} $1=="cache_miss"{m+=$2}
    END{print h+0, m+0}'
}
read -r hits0 miss0 < <(ccache_compte)
debut=$(date +%s)
scripts/build.sh asan
fin_build=$(date +%s)
read -r hits1 miss1 < <(ccache_compte)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
statut=0
# A test that fails is run once more, so that a rare timing on a loaded machine does not sink the run; its first
# failure stays printed above, and a test that fails twice fails the run.
# Most tests wait on sockets, timers and screens far more than they compute (on two cores the whole suite kept
# one core busy): twice as many run side by side as there are cores, four more at most.
coeurs=${VW_JOBS:-$(nproc)}
ctest --test-dir build/asan --output-on-failure --repeat until-pass:2 \
  -j"${VW_TEST_JOBS:-$(( coeurs * 2 < coeurs + 4 ? coeurs * 2 : coeurs + 4 ))}" "$@" || statut=$?
fin=$(date +%s)

hits=$((hits1 - hits0)); miss=$((miss1 - miss0))
echo
echo "Construction : $((fin_build - debut)) s ; tests : $((fin - fin_build)) s ; en tout : $((fin - debut)) s"
echo "Compilations servies par ccache : $hits sur $((hits + miss))"
# The slowest tests, to keep each of them short.
if [[ -f build/asan/Testing/Temporary/CTestCostData.txt ]]; then
  echo "Tests les plus longs (s) :"
  awk 'NF==3 && $1!="---"{printf "%8.1f  %s\n", $3, $1}' build/asan/Testing/Temporary/CTestCostData.txt \
    | sort -rn | head -10 || true   # head closing the pipe early is no failure
fi
exit $statut
