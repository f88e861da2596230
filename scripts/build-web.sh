#!/usr/bin/env bash
# Builds the browser version into build-web/page (index.html, index.js, index.wasm, index.data,
# bridge.js, fonts/) with Debian's Emscripten. Run scripts/setup.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build-web
