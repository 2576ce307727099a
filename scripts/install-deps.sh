#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; skips what is present.
# "install-deps.sh fuzz" adds clang and its libFuzzer and sanitizer runtimes for scripts/fuzz.sh.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libsqlcipher-dev sqlcipher libzip-dev libsodium-dev libssl-dev libsimpleini-dev libicu-dev
  libmuparser-dev libbenchmark-dev libxdamage-dev
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libxlsxwriter-dev libgsl-dev liborcus-dev libixion-dev libboost-dev qt6-translations-l10n python3-openpyxl
  librsvg2-bin dpkg-dev
  xvfb xauth openbox xdotool x11-utils fonts-wqy-zenhei fontconfig imagemagick zip unzip clang-format poppler-utils
  time strace python3-docx libreoffice-writer-nogui
)
# Extras for one CI step: "fuzz" (clang and its fuzzer runtime), "package" (the .deb's validators).
for extra in "$@"; do
  case "$extra" in
    fuzz) packages+=(clang libclang-rt-14-dev llvm) ;;
    package) packages+=(desktop-file-utils appstream lintian) ;;
  esac
done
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
