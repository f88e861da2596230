#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings are errors under CI) and runs every test:
#   1. the normal build and the browser version (scripts/build-web.sh), and all the tests (the kill
#      loop's 200 kills, the input storm and the browser test included);
#   2. the sanitizer build (clang, AddressSanitizer + UndefinedBehaviorSanitizer, build-asan/) and
#      all its tests again, with a shorter kill loop;
#   3. each fuzz target briefly (scripts/fuzz; MIRRUN_FUZZ_SECONDS, default 15 per target);
#   4. the soak: a thousand autoplayed rounds in the normal build (memory) and under the sanitizers
#      (scripts/soak; MIRRUN_SOAK_ROUNDS, default 1000).
# Each stage prints how long it took.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
# At most four compile jobs: CI machines have two cores, shared machines have other builders.
cores=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$((cores < 4 ? cores : 4))}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

began=$(date +%s)
stage_start=$began
stage() {
  local now
  now=$(date +%s)
  echo "test.sh: $1 took $((now - stage_start)) s"
  stage_start=$now
}

cmake --preset default -DMIRRUN_WERROR=$werror >/dev/null
cmake --build --preset default
stage "the normal build"
./scripts/build-web.sh
stage "the browser version"
ctest --preset default
grep -hE "^(kill loop|input storm): [0-9]" build/Testing/Temporary/LastTest.log || true
stage "the tests"

cmake --preset asan -DMIRRUN_WERROR=$werror >/dev/null
cmake --build --preset asan
stage "the sanitizer build"
MIRRUN_KILLS="${MIRRUN_ASAN_KILLS:-50}" ctest --preset asan
grep -hE "^(kill loop|input storm): [0-9]" build-asan/Testing/Temporary/LastTest.log || true
stage "the tests under the sanitizers"

./scripts/fuzz "${MIRRUN_FUZZ_SECONDS:-15}"
stage "the fuzz targets"
./scripts/soak "${MIRRUN_SOAK_ROUNDS:-1000}"
stage "the soak"
echo "test.sh: all passed in $(($(date +%s) - began)) s"
