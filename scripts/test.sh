#!/usr/bin/env bash
# Sets up, builds and runs every test: first in the default preset, then under
# AddressSanitizer + UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)

for preset in default asan; do
    echo "== $preset: configure"
    cmake --preset "$preset" >/dev/null
    echo "== $preset: build"
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: test"
    ctest --preset "$preset" -j "$jobs"
    # ctest runs each test in its own process; this catches what one test leaves to the next.
    echo "== $preset: each test binary as one shuffled process"
    for bin in build/"$preset"/tests/*_tests; do
        out="$bin.shuffled.log"
        "$bin" --gtest_shuffle >"$out" 2>&1 || { grep -E "seed of|FAILED" "$out"; tail -n 60 "$out"; exit 1; }
    done
done
