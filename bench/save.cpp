// The save file in play: reading a full record (the start-up's load: digest check and the
// record's repairs), and the frame's cost of a save while another process holds the lock.
#include <benchmark/benchmark.h>

#include <string>

#include "SignedSaveFile.h"
#include "config/Config.h"
#include "config/PlayerRecord.h"
#include "engine/core/Log.h"
#include "tests/support/LockHolder.h"
#include "tests/support/TempDir.h"

namespace {

// A record well into the game: every level starred, three mails, owned items and tools.
PlayerRecord fullRecord() {
    PlayerRecord r;
    for (int level = 1; level <= 21; ++level) r.MapStarLevel[std::to_string(level)] = 3;
    r.emailNum = 3;
    r.emailRewardList = {100001, 100003, 100005};
    for (int i = 0; i < 8; ++i) {
        r.roleOwnedList[std::to_string(40006 + i)] = {5};
        r.weaponOwnedList[std::to_string(710001 + i)] = {5};
        r.protectOwnedList[std::to_string(810001 + i)] = {5};
    }
    r.CurTask = {5, 105, 205, 305, 405};
    r.TaskStuta = {false, false, true, false, false};
    return r;
}

void BM_LoadFullRecord(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::string content = SignedSaveFile::encode(recordToJson(fullRecord()), SAVE_DIGEST_KEY);
    for (auto _ : state) {
        auto json = SignedSaveFile::decode(content, SAVE_DIGEST_KEY);
        PlayerRecord r = recordFromJson(*json);
        benchmark::DoNotOptimize(r.gold);
    }
}

// What one frame pays when its save finds the lock held by another game on the same folder.
void BM_SaveWhileAnotherHoldsTheLock(benchmark::State& state) {
    engine::setLogToStderr(false);
    // A folder of this run's own, removed with the benchmark.
    const test_support::TempDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
    const test_support::LockHolder other(file.lockPath());
    if (!other.holding()) {
        state.SkipWithError("no lock holder");
        return;
    }
    const engine::Json record = recordToJson(fullRecord());
    for (auto _ : state) benchmark::DoNotOptimize(file.save(record));
}

}  // namespace

BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWhileAnotherHoldsTheLock)->Unit(benchmark::kMicrosecond)->Iterations(3);

BENCHMARK_MAIN();
