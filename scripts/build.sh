#!/usr/bin/env bash
# Configures and builds one flavour: debug, asan (Debug + ASan/UBSan, warnings are errors: the
# build of the tests and of CI), release, bench or fuzz.
# asan and fuzz compile with clang: for the sanitizer build it takes about half of g++'s CPU time
# (docs/construire.md); debug, release and bench stay on g++.
# Usage: scripts/build.sh <flavour> [extra cmake args...]   (VW_JOBS=N limits parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}; shift || true
case "$flavour" in
  debug)   args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  asan)    args=(-DCMAKE_BUILD_TYPE=Debug -DVW_SANITIZE=ON -DVW_WERROR=ON
                 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  release) args=(-DCMAKE_BUILD_TYPE=Release -DVW_BUILD_TESTS=OFF) ;;
  bench)   args=(-DCMAKE_BUILD_TYPE=Release -DVW_BUILD_BENCH=ON -DVW_BUILD_TESTS=OFF) ;;
  fuzz)    args=(-DCMAKE_BUILD_TYPE=Debug -DVW_BUILD_FUZZ=ON -DVW_BUILD_TESTS=OFF
                 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "Saveur inconnue : $flavour" >&2; exit 2 ;;
esac
dir=build/$flavour
# One sanitizer build with its tests takes a few GB in ccache: keep room for two flavours.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
cmake -S . -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
# mold leaves its unfinished output behind when a link fails for want of disk (.mold-*, hundreds of
# MB each): a build after such a failure starts by removing them.
find "$dir" -name '.mold-*' -type f -delete 2>/dev/null || true
cmake --build "$dir" -j"${VW_JOBS:-$(nproc)}"
