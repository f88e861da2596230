#!/usr/bin/env bash
# Installs what is missing, builds Mirrun into build/ and starts the game.
# Arguments go to the game, e.g. ./run.sh --headless --frames 120 --screenshot out.png
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target mirrun
exec ./build/bin/mirrun "$@"
