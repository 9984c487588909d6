#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test suite.
# Pass --sanitize to run the suite under AddressSanitizer and UBSan in build-asan/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if [ "${1:-}" = "--sanitize" ]; then
  export LNOTA_BUILD_DIR="$root/build-asan"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  "$root/scripts/build.sh" -DLNOTA_SANITIZE=ON
else
  "$root/scripts/build.sh"
fi
cd "${LNOTA_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$(nproc)"
