#!/usr/bin/env bash
# Sets up, builds and starts the game. With no display it says so, runs headless for a few
# seconds of game time, writes the last frame to build/default/play-last-frame.png and says
# where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target shooter resources

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    shot="$PWD/build/default/play-last-frame.png"
    echo "play: no display found; running headless for 5 seconds of game time"
    status=0
    ./build/default/game/shooter --headless --seconds 5 --screenshot "$shot" "$@" || status=$?
    if [ "$status" -eq 0 ] && [ -f "$shot" ]; then
        echo "play: the last frame is in $shot"
    fi
    exit "$status"
fi
exec ./build/default/game/shooter "$@"
