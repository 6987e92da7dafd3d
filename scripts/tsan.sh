#!/usr/bin/env bash
# Builds the channel and communication tests with ThreadSanitizer in a tree of their own
# (build/tsan) and runs them, each executable whole, N times (default 20). Too slow for CI:
# run by hand after a change to the communication thread, the sequencer or the services. One
# repetition of the channel tests takes about 80 s on a loaded machine.
# Usage: scripts/tsan.sh [N] [gtest filter] [test executable...]   (VW_JOBS=N limits parallel build jobs)
# Named executables are built and run instead of the channel and communication ones, e.g.
#   scripts/tsan.sh 5 'ReferencesPendantLAppel.*' serialisation_tests
# (whole, serialisation_tests needs '-InvocationTest.ProcessusNeufLitUneListeDeProxies': that test
# starts a program with QProcess, after which the sanitizer reports races that are not there).
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-20}
filtre=${2:-*}
shift $(( $# < 2 ? $# : 2 ))
if (( $# )); then
  executables=("$@")
  cibles=("$@")
else
  executables=(network_tests communication_tests)
  cibles=(network_tests communication_tests serveur_canal_essai serveur_secret_essai)
fi
dir=build/tsan
drapeaux="-fsanitize=thread -g1 -O1"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$drapeaux" -DCMAKE_CXX_FLAGS="$drapeaux" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$dir" -j"${VW_JOBS:-$(nproc)}" --target "${cibles[@]}"

export QT_QPA_PLATFORM=offscreen
# halt_on_error: a report fails the run. No suppressions: the tests start their server programs
# with posix_spawn (QProcess's start left the sanitizer's view of the test process inconsistent)
# and the sent bytes are handed to the communication thread, not shared with it.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
statut=0
for executable in "${executables[@]}"; do
  chemin=$(find "$dir" -name "$executable" -type f -perm -u+x | head -n 1)
  echo "== $executable ($repetitions fois)"
  # the tests find their helper programs relative to the tree's src folder
  (cd "$dir/src" && "$OLDPWD/$chemin" --gtest_repeat="$repetitions" --gtest_filter="$filtre" --gtest_brief=1) || statut=$?
done
exit $statut
