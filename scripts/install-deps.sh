#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; skips what is present.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libsqlcipher-dev sqlcipher libzip-dev libsodium-dev libsimpleini-dev libicu-dev
  libmuparser-dev libbenchmark-dev
  qt6-charts-dev libqt6opengl6-dev libxlsxwriter-dev libgsl-dev qt6-translations-l10n python3-openpyxl
  xvfb xauth fonts-wqy-zenhei fontconfig imagemagick zip unzip clang-format poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
