#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $LNOTA_BUILD_DIR).
# Extra arguments go to the CMake configure step, e.g. -DLNOTA_SANITIZE=ON.
# Options this script is not given are set back to their defaults, so a tree
# configured by an earlier run (say, run.sh without the tests) is never reused
# with that run's choices.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LNOTA_BUILD_DIR:-$root/build}"
defaults=(-DLNOTA_BUILD_TESTS=ON -DLNOTA_BUILD_BENCH=OFF -DLNOTA_BUILD_FUZZ=OFF -DLNOTA_SANITIZE=OFF)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
fi
cmake -S "$root" -B "$build" -G Ninja -Wno-dev "${defaults[@]}" "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
