#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $LNOTA_BUILD_DIR).
# Extra arguments go to the CMake configure step, e.g. -DLNOTA_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LNOTA_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -Wno-dev "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
