#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings are errors under CI), the browser version
# too, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake --preset default -DMIRRUN_WERROR=$werror >/dev/null
cmake --build --preset default
./scripts/build-web.sh  # the browser version, played by the WebPage test
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset default
