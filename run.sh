#!/usr/bin/env bash
# Installs what is missing, builds Mirrun into build/ and starts the game.
# Arguments go to the game, e.g. ./run.sh --headless --frames 120 --screenshot out.png
# ./run.sh --web [PORT] builds the browser version into build-web/page and serves it on
# 127.0.0.1 (port 8080 unless given), printing the address to open.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
if [ "${1:-}" = "--web" ]; then
  ./scripts/build-web.sh
  exec node platform/web/serve.mjs build-web/page "${2:-8080}"
fi
cmake --preset default >/dev/null
cmake --build --preset default --target mirrun
exec ./build/bin/mirrun "$@"
