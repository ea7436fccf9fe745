#!/usr/bin/env bash
# Sets up, builds and starts the game. With no display it says so and runs headless for a
# few seconds of game time, then exits.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target shooter resources

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play: no display found; running headless for 5 seconds of game time"
    exec ./build/default/game/shooter --headless --seconds 5 "$@"
fi
exec ./build/default/game/shooter "$@"
