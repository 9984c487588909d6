#!/usr/bin/env bash
# Installs what is needed, builds, and starts the application.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DLNOTA_BUILD_TESTS=OFF
exec "${LNOTA_BUILD_DIR:-$root/build}/src/app/lastnota" "$@"
