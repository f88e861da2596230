#!/usr/bin/env bash
# Installs the Debian packages Mirrun needs to build, test and run. Quick when all are present.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # platform layer: window, renderer, input, audio, text, pictures
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  # data and animation
  nlohmann-json3-dev libtweeny-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the sanitizer build and the fuzz targets (clang with libFuzzer and the sanitizer runtimes)
  clang libclang-rt-dev
  # the interface font
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
