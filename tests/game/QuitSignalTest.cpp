// The game's executable run headless and ended by SIGTERM or SIGINT: it ends like the window's
// close, and the save still pending is written.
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

// Starts the game with `signal` blocked and already sent, so that it arrives the moment the
// main loop takes it, with the start-up's delayed save still pending. Gives the exit status,
// or -1 when the game had to be killed.
int runGameEndedBy(int signal, const std::string& dataDir, const std::string& logFile) {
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
    if (out < 0) return -1;

    sigset_t blocked, old;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal);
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
    if (pid < 0) return -1;
    ::kill(pid, signal);
    auto end = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(QuitSignal, HeadlessRunEndedBySignalWritesThePendingSave) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        game_test::TempDir dir;
        std::string logFile = dir.file("game.log");
        ASSERT_EQ(runGameEndedBy(signal, dir.path(), logFile), 0);
        std::string log = game_test::slurp(logFile);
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
