#!/usr/bin/env bash
# Sets up, builds and runs every test: first in the default preset, then under
# AddressSanitizer + UndefinedBehaviorSanitizer; then every fuzz target for a short while.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)

for preset in default asan; do
    echo "== $preset: configure"
    cmake --preset "$preset" >/dev/null
    echo "== $preset: build"
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: test"
    ctest --preset "$preset" -j "$jobs"
done

# The fuzz targets, built with clang and run for a short fixed time each.
bash scripts/fuzz.sh
