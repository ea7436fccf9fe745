// The game's executable run headless and ended by SIGTERM or SIGINT, from its first moments
// on: it ends like the window's close, and the save still pending is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "GameTestUtil.h"
#include "SignedSaveFile.h"
#include "config/Config.h"
#include "config/PlayerRecord.h"

namespace {

using namespace std::chrono_literals;

struct Ended {
    int exitCode = -1;  // -1 unless the game exited by itself
    int bySignal = 0;   // the signal that killed it, 0 when none did
    bool timedOut = false;
};

// Starts the game and sends it `signal`. With `whenLogged` empty the signal is blocked and
// already sent at the start, so it arrives the moment the game takes it; else it is sent as
// soon as the game's output shows that line, in the middle of the start-up.
Ended runGameEndedBy(int signal, std::string_view whenLogged, const std::string& dataDir,
                     const std::string& logFile) {
    Ended ended;
    // Everything the child needs is made before the fork: it only calls exec.
    std::vector<std::string> env = {"SHOOTER_DATA_DIR=" + dataDir, "SDL_VIDEODRIVER=dummy",
                                    "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        std::string_view v(*e);
        if (!v.starts_with("SHOOTER_DATA_DIR=") && !v.starts_with("SDL_VIDEODRIVER=") &&
            !v.starts_with("SDL_AUDIODRIVER="))
            env.emplace_back(v);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Far more game time than the test waits for: only the signal ends it in time.
    const char* argv[] = {SHOOTER_GAME_BINARY, "--headless", "--seconds", "9999999", nullptr};
    int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return ended;

    sigset_t blocked, old;
    sigemptyset(&blocked);
    if (whenLogged.empty()) sigaddset(&blocked, signal);
    pthread_sigmask(SIG_BLOCK, &blocked, &old);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execve(argv[0], const_cast<char**>(argv), envp.data());
        ::_exit(127);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ::close(out);
    if (pid < 0) return ended;

    const auto end = std::chrono::steady_clock::now() + 60s;
    bool sent = false;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (!sent && (whenLogged.empty() ||
                      game_test::slurp(logFile).find(whenLogged) != std::string::npos)) {
            ::kill(pid, signal);
            sent = true;
        }
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ended.timedOut = true;
            return ended;
        }
        std::this_thread::sleep_for(sent ? 10ms : 100us);
    }
    if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.bySignal = WTERMSIG(status);
    return ended;
}

}  // namespace

// Taken at the first moment (blocked until then), or sent while the start-up loads the record,
// makes the task manager or builds the menu: each time the run ends at once, with status 0,
// and the start-up's delayed save is written.
TEST(QuitSignal, FromTheFirstMomentEndsTheRunAndWritesThePendingSave) {
    const std::vector<std::string_view> moments = {"", "[DataManager:init]", "[TaskManager:init]",
                                                   "[Base:ctor]"};
    for (std::string_view moment : moments) {
        for (int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(signal == SIGTERM ? "SIGTERM" : "SIGINT") + " at " +
                         std::string(moment.empty() ? "the first moment" : moment));
            game_test::TempDir dir;
            std::string logFile = dir.file("game.log");
            Ended ended = runGameEndedBy(signal, moment, dir.path(), logFile);
            std::string log = game_test::slurp(logFile);
            ASSERT_FALSE(ended.timedOut) << log;
            ASSERT_EQ(ended.bySignal, 0) << "killed by the signal\n" << log;
            ASSERT_EQ(ended.exitCode, 0) << log;
            EXPECT_NE(log.find("[Application]\tended by signal\t" + std::to_string(signal)),
                      std::string::npos)
                << log;
            // The start-up's immediate write, then the pending one, written at the end.
            EXPECT_NE(log.find("[DataManager:saveData]: 保存数据!!!"), std::string::npos) << log;
            auto saved =
                SignedSaveFile::decode(game_test::slurp(dir.file("data.dat")), SAVE_DIGEST_KEY);
            ASSERT_TRUE(saved);
            EXPECT_EQ(recordFromJson(*saved).gameCount.enterGameTime, 1);
            EXPECT_FALSE(dir.has("tmpdata.dat"));
        }
    }
}
