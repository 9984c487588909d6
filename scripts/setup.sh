#!/usr/bin/env bash
# Installs every Debian package the build, the application, the tests and the
# benchmarks need. Idempotent and quiet; returns at once when all is present.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ clang pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  # libraries
  qt6-base-dev libqt6sql6-sqlite qt6-svg-dev libzip-dev zlib1g-dev
  libcurl4-openssl-dev libsqlite3-dev qtkeychain-qt6-dev
  # fonts and runtime
  fonts-liberation libgl1-mesa-dev xvfb xauth qt6-translations-l10n
  # test peers and tools
  sqlite3 zbar-tools qpdf poppler-utils librsvg2-bin libxml2-utils python3 python3-openpyxl
  python3-aiosmtpd openssl cups cups-client printer-driver-cups-pdf
  libreoffice-calc-nogui dbus dbus-daemon gnome-keyring libsecret-tools
  # benchmark peers
  libpugixml-dev libzint-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}" >&2
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
