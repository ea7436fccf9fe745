#!/usr/bin/env bash
# Builds the `fuzz` preset (clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every fuzz target at once for FUZZ_SECONDS (15 by
# default), each seeded with the files of its kind from tests/data and the generated res/.
# Exits non-zero when a target crashes, leaks, hits undefined behaviour, times out on an input
# or does not end in time; the failing input is kept under build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-15}
jobs=$(nproc)

echo "== fuzz: configure"
cmake --preset fuzz >/dev/null
echo "== fuzz: build"
cmake --build --preset fuzz -j "$jobs"

res=build/fuzz/res
[ -d "$res/ui" ] || res=build/default/res
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=build/fuzz/artifacts
rm -rf "$artifacts"
mkdir -p "$artifacts"

# The seed files of one target, by what it reads.
seeds() {
    case "$1" in
        save_file) find tests/data/save -type f ;;
        stat_tables) find res/json -name '*.json' ;;
        json_parse) find res/json res/ui tests/data -name '*.json' -o -name '*.ExportJson' ;;
        layout) find res/ui tests/data/ui -name '*.ExportJson' ;;
        skeleton) find "$res/animation" "$res/effect" -name '*.ExportJson' ;;
        plist_sheet) find "$res" -name '*.plist' -exec grep -L maxParticles {} + ;;
        particle) find "$res" -name '*.plist' -exec grep -l maxParticles {} + ;;
        *) find tests/data res "$res" -type f ! -name '*.png' ! -name '*.ogg' ;;
    esac
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"

names=()
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=${target##*/fuzz_}
    mkdir -p "$work/$name/corpus" "$work/$name/starts" "$artifacts/$name"
    seeds "$name" >"$work/$name.list" 2>/dev/null || true
    i=0
    while read -r f; do
        i=$((i + 1))
        cp "$f" "$work/$name/starts/$i-${f##*/}"
    done <"$work/$name.list"
    # New inputs go to the first folder (scratch); the seeds are only read. The outer limit
    # catches a target that hangs outside an input (start-up, exit).
    timeout --kill-after=10 $((seconds + 120)) "$target" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$PWD/$artifacts/$name/" "$work/$name/corpus" "$work/$name/starts" \
        >"$work/$name.log" 2>&1 &
    names+=("$name:$!")
done

failed=0
for entry in "${names[@]}"; do
    name=${entry%%:*}
    if wait "${entry##*:}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || true)
        echo "== fuzz: $name passed (${runs:-?} inputs)"
    else
        echo "== fuzz: $name FAILED; its log ends:"
        tail -n 40 "$work/$name.log"
        failed=1
    fi
done
[ "${#names[@]}" -gt 0 ] || { echo "== fuzz: no targets were built"; exit 1; }
exit $failed
