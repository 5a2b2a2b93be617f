#!/usr/bin/env bash
# Installs every Debian package that the build, the two programs and the tests need.
# Idempotent: when everything is already there it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake g++ ccache pkg-config
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
  qt6-base-dev qt6-charts-dev qt6-translations-l10n libqt6printsupport6 libqt6svg6
  qt6-qpa-plugins libgl-dev libqt6opengl6-dev
  libcurl4-openssl-dev libquazip1-qt6-dev zlib1g-dev
  googletest libgmock-dev libbenchmark-dev libmuparser-dev
  fonts-dejavu-core fonts-liberation2 poppler-utils xdg-utils libxml2-utils
  python3 python3-pyftpdlib
  libreoffice-calc-nogui libreoffice-writer-nogui libxlsxwriter-dev
  xvfb xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
