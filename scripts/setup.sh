#!/usr/bin/env bash
# Installs the Debian packages Mirrun needs to build, test and run. Quick when all are present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # the formatting check (scripts/format.sh)
  clang-format
  # platform layer: window, renderer, input, audio, text, pictures
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  # data and animation
  nlohmann-json3-dev libtweeny-dev
  # solved problems: UTF-8 (utfcpp), case mapping (utf8proc), CRC-32 (Boost.CRC, header-only, so
  # the page has it too), MD5 (nettle), the picture generator's PNG writer (libpng over zlib)
  libutfcpp-dev libutf8proc-dev libboost-dev nettle-dev libpng-dev zlib1g-dev
  # tests and benchmarks (tzdata: the daily wheel's tests run in named time zones)
  libgtest-dev libgmock-dev libbenchmark-dev tzdata
  # the sanitizer build and the fuzz targets (clang with libFuzzer and the sanitizer runtimes)
  clang libclang-rt-dev
  # the interface fonts: Latin, Greek, Cyrillic; Chinese, Japanese and Korean (a 1.6 MB download);
  # the rounded display face of titles and numbers; the bold CJK face (a 56 MB download)
  fonts-dejavu-core fonts-wqy-microhei fonts-comfortaa fonts-noto-cjk
  # the sound generator's Ogg Vorbis encoder, and the decoder of the asset checks
  libvorbis-dev
  # the web build and its browser test (Node.js brings npm); the page's fonts cut down to the
  # game's texts as WOFF2, its pictures quantised
  emscripten nodejs chromium fonttools python3-brotli pngquant
)

# The browser test's driver comes from npm, pinned by tests/web/package-lock.json.
install_web_driver() {
  if [ ! -d tests/web/node_modules/playwright-core ] && command -v npm >/dev/null; then
    echo "setup: installing the browser test's driver (npm ci in tests/web)"
    (cd tests/web && npm ci --no-audit --no-fund --silent) || echo "setup: npm ci failed; the browser test will be skipped"
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  install_web_driver
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_web_driver
