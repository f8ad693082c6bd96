#!/usr/bin/env bash
# Installs what the client and its tests need (Debian 12, as root), unless all is present.
set -euo pipefail

BUILD_PKGS=(
  cmake g++ ninja-build ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-speech-dev qt6-multimedia-dev
  qt6-connectivity-dev qt6-httpserver-dev qt6-websockets-dev libqt6sql6-sqlite
  qcoro-qt6-dev nlohmann-json3-dev libsimdjson-dev qtkeychain-qt6-dev libqrencode-dev uuid-dev libquazip1-qt6-dev
  libcups2-dev cups-daemon cups-client libbz2-dev libgtest-dev libgmock-dev libbenchmark-dev
  unicode-data fonts-noto-cjk
  # the web view pages; the stand-in's workbooks (libgsf); the tests read them (FreeXL)
  qt6-webengine-dev libgsf-1-dev libfreexl-dev
)
RUN_PKGS=(
  qt6-speech-speechd-plugin speech-dispatcher espeak-ng sox gstreamer1.0-plugins-good
  gstreamer1.0-plugins-ugly  # AMR-NB voice messages of WeChat customer service
)

# scripts/fuzz.sh: clang with libFuzzer and the sanitizer runtimes.
FUZZ_PKGS=(clang libclang-rt-14-dev)

want=("${BUILD_PKGS[@]}")
if [ "${1:-}" = "--run" ]; then want+=("${RUN_PKGS[@]}"); fi
if [ "${1:-}" = "--fuzz" ]; then want+=("${FUZZ_PKGS[@]}"); fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
