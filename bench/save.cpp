// The save file in play: reading a full record (the start-up's load: digest check and the
// record's repairs), and the frame's cost of a save while another process holds the lock.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "SignedSaveFile.h"
#include "config/Config.h"
#include "config/PlayerRecord.h"
#include "engine/core/Log.h"
#include "engine/platform/FileLock.h"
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
    const test_support::TempDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        engine::FileLock lock(file.lockPath(), 0);
        char c = lock.locked() ? 'y' : 'n';
        if (::write(ready[1], &c, 1) == 1)
            while (::read(go[0], &c, 1) > 0) {
            }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char c = 0;
    if (pid < 0 || ::read(ready[0], &c, 1) != 1 || c != 'y') {
        state.SkipWithError("no lock holder");
    } else {
        const engine::Json record = recordToJson(fullRecord());
        for (auto _ : state) benchmark::DoNotOptimize(file.save(record));
    }
    ::close(ready[0]);
    ::close(go[1]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
}

}  // namespace

BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWhileAnotherHoldsTheLock)->Unit(benchmark::kMicrosecond)->Iterations(3);

BENCHMARK_MAIN();
