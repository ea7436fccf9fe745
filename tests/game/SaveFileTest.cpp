// The signed save file: round trip, the golden file that pins the digest key, every rejection
// with its log line and kept copy, plain JSON, the temporary file's replacement, and the file
// under faults: a refused file that cannot be kept, a full disk, two processes saving at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>

#include "GameTestUtil.h"
#include "SignedSaveFile.h"
#include "config/Config.h"
#include "config/PlayerRecord.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Md5.h"

using engine::Json;
using game_test::slurp;
using game_test::TempDir;
using enum SignedSaveFile::SaveResult;

namespace {

// Wraps a text and a digest in the envelope: the four-character marker, then a JSON object with s
// and h. The digest is taken as given and not checked against s, so a test can pair a text with
// the digest of another one. dump() escapes the quotes inside s, which therefore arrives as one
// string.
std::string signedFile(const std::string& s, const std::string& h) {
    return "=QP=" + Json{{"s", s}, {"h", h}}.dump();
}

// The key is appended to the text before hashing: for "[1]" the MD5 runs over those three
// characters followed directly by the key.
std::string digest(const std::string& s) {
    return engine::md5Hex(s + std::string(SAVE_DIGEST_KEY));
}

}  // namespace

TEST(SignedSaveFile, RoundTripKeepsEveryKeyAndLeavesNoTemporaryFile) {
    TempDir dir;
    SignedSaveFile file(dir.path() + "//", SAVE_DIGEST_KEY);
    EXPECT_EQ(file.path(), dir.file("data.dat"));
    EXPECT_EQ(file.tempPath(), dir.file("tmpdata.dat"));

    PlayerRecord r;
    // Both numbers lie above 4,294,967,295, the largest unsigned 32-bit value, so a step on the
    // way to disk or back that narrowed them to 32 bits would make the comparison at the end fail.
    r.gold = 5'000'000'000LL;
    r.oldTime = 1'800'000'000'123LL;
    r.roleOwnedList["40008"] = {4};
    r.MapStarLevel = {{"1", 3}, {"2", 1}};
    r.CurTask = {3, 1};
    r.TaskStuta = {false, true};
    r.recoverPackage = {5};
    r.extra["futureKey"] = Json{{"a", 1}};

    engine::LogCapture log;
    ASSERT_EQ(file.save(recordToJson(r)), Saved);
    EXPECT_TRUE(log.contains("GameState.save() - rename successed"));
    EXPECT_TRUE(log.contains("GameState.save() - update file \"" + file.path() + "\""));
    EXPECT_FALSE(dir.has("tmpdata.dat"));

    std::string content = slurp(file.path());
    ASSERT_EQ(content.substr(0, 4), "=QP=");
    EXPECT_NE(content.back(), '\n');
    EXPECT_EQ(content.find(SAVE_DIGEST_KEY), std::string::npos);

    auto loaded = file.load();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(log.contains("GameState.load() - get values from \"" + file.path() + "\""));
    EXPECT_EQ(recordFromJson(*loaded), r);
}

// The golden file was signed outside this code base with the game's key. If this fails, the
// key or the format changed, and every player's save would be rejected.
TEST(SignedSaveFile, GoldenFileIsAccepted) {
    auto content = engine::FileSystem::readFile(game_test::testData("save/golden.dat"));
    ASSERT_TRUE(content);
    engine::LogCapture log;
    // decode() is static and works on the text alone, so this test needs no save folder. When it
    // refuses the golden file, the last captured log line becomes the failure message and tells
    // which check turned it down.
    auto loaded = SignedSaveFile::decode(*content, SAVE_DIGEST_KEY);
    ASSERT_TRUE(loaded) << (log.lines().empty() ? "" : log.lines().back());
    PlayerRecord r = recordFromJson(*loaded);
    EXPECT_EQ(r.gold, 123456789012LL);
    EXPECT_EQ(r.oldTime, 1798300000);
    EXPECT_FALSE(r.isPlaySound);
    EXPECT_EQ(r.curRole, "40007");
    EXPECT_EQ(r.roleOwnedList.at("40006").level, 3);
    EXPECT_EQ(r.toolOwnedList.size(), 1u);  // taken whole: no default "protect" stock merged in
    EXPECT_EQ(r.gameCount.enterGameTime, 7);
    EXPECT_EQ(r.recoverPackage, (std::vector<int>{1, 14}));
    EXPECT_EQ(log.count("[DataManager:initData]"), 0);
    EXPECT_FALSE(SignedSaveFile::decode(*content, "abcde"));
}

TEST(SignedSaveFile, DigestCoversTheRawTextOfS) {
    // Spacing, member order and escapes of s as written, not as this code would write them.
    std::string s = "{ \"gold\" : 7 ,\n \"curRole\":\"\\u0034\\u00300006\" }";
    auto loaded = SignedSaveFile::decode(signedFile(s, digest(s)), SAVE_DIGEST_KEY);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)["gold"], 7);
    EXPECT_EQ((*loaded)["curRole"], "400006");
}

TEST(SignedSaveFile, RejectionsLogTheirLineAndKeepACopy) {
    std::string s = recordToJson(PlayerRecord{}).dump();
    std::string upper = digest(s);
    // toupper() is defined only for values of unsigned char and EOF, hence the inner cast. Digits
    // stay as they are and a to f change, so the copy is the same number in other letters and
    // shows that the digest is compared with case.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* name;
        std::string content;
        const char* line;
    };
    // The expected line tells how far each content gets. Without a readable envelope holding a
    // text in s it stops at "invalid contents", with a wrong or absent digest at "hash miss
    // match". The "[1]" case carries its true digest, or it would not reach "invalid state data".
    // The last three lack the marker, so load() itself turns them down.
    const Case cases[] = {
        {"envelope not JSON", "=QP={broken", "GameState.decode_() - invalid contents"},
        {"envelope an array", "=QP=[1,2]", "GameState.decode_() - invalid contents"},
        {"s not a text", "=QP={\"s\":{},\"h\":\"x\"}", "GameState.decode_() - invalid contents"},
        {"other key", signedFile(s, engine::md5Hex(s + "abcde")),
         "GameState.decode_() - hash miss match"},
        {"s edited", signedFile(s + " ", digest(s)), "GameState.decode_() - hash miss match"},
        {"upper-case digest", signedFile(s, upper), "GameState.decode_() - hash miss match"},
        {"no digest", "=QP=" + Json{{"s", s}}.dump(), "GameState.decode_() - hash miss match"},
        {"s not an object", signedFile("[1]", digest("[1]")),
         "GameState.decode_() - invalid state data"},
        {"empty file", "", "GameState.load() - invalid data"},
        {"plain array", "[1]", "GameState.load() - invalid data"},
        {"plain garbage", "gold=5", "GameState.load() - invalid data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so a copy kept by an earlier one cannot satisfy the checks
        // on this one.
        TempDir dir;
        dir.put("data.dat", c.content);
        SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
        engine::LogCapture log;
        EXPECT_FALSE(file.load());
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_TRUE(
            log.contains("GameState.load() - rejected file kept as \"" + file.badPath() + "\""));
        EXPECT_EQ(slurp(file.badPath()), c.content);
        EXPECT_FALSE(dir.has("data.dat"));  // moved aside
    }
}

TEST(SignedSaveFile, MissingFileIsNoRecordAndNoCopy) {
    TempDir dir;
    SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
    engine::LogCapture log;
    EXPECT_FALSE(file.load());
    EXPECT_TRUE(log.contains("GameState.load() - file \"" + file.path() + "\" not found"));
    EXPECT_FALSE(dir.has("data.dat.bad"));
}

TEST(SignedSaveFile, PlainJsonIsAcceptedAndTheNextSaveSignsIt) {
    TempDir dir;
    // Without the marker the text is read as plain JSON and no digest is asked for. Being an
    // object it is accepted, unlike the plain array among the rejections.
    dir.put("data.dat", "{\"gold\": 77, \"unlockLevel\": 3}");
    SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
    auto loaded = file.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)["gold"], 77);
    EXPECT_FALSE(dir.has("data.dat.bad"));

    ASSERT_EQ(file.save(recordToJson(recordFromJson(*loaded))), Saved);
    std::string content = slurp(file.path());
    EXPECT_EQ(content.substr(0, 4), "=QP=");
    auto again = SignedSaveFile::decode(content, SAVE_DIGEST_KEY);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["gold"], 77);
    EXPECT_EQ((*again)["unlockLevel"], 3);
}

TEST(SignedSaveFile, FailedReplacementIsAFailedSaveAndKeepsTheOldFile) {
    TempDir dir;
    // A non-empty folder named data.dat cannot be replaced by a file.
    std::filesystem::create_directories(dir.file("data.dat") + "/inside");
    SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
    engine::LogCapture log;
    EXPECT_EQ(file.save(recordToJson(PlayerRecord{})), Failed);
    EXPECT_TRUE(log.contains("GameState.save() - rename failed"));
    EXPECT_FALSE(log.contains("GameState.save() - rename successed"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("data.dat")));
}

TEST(SignedSaveFile, FailedTemporaryWriteLeavesTheFileUntouched) {
    TempDir dir;
    dir.put("data.dat", "old");
    // A folder at the temporary path cannot be opened for writing, so the save has to give up
    // before it comes to the rename.
    std::filesystem::create_directories(dir.file("tmpdata.dat") + "/inside");
    SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
    engine::LogCapture log;
    EXPECT_EQ(file.save(recordToJson(PlayerRecord{})), Failed);
    EXPECT_FALSE(log.contains("GameState.save() - rename"));
    EXPECT_EQ(slurp(file.path()), "old");
}

namespace {

// An envelope that parses, with a digest that does not belong to its text. load() gets as far as
// the digest check and refuses it there, which gives the tests below a known content to look for
// afterwards.
constexpr const char* kRefused = "=QP={\"s\":\"{}\",\"h\":\"00000000000000000000000000000000\"}";

// Runs body() in a child process and gives its exit status (-1 when it did not exit).
template <typename F>
int inChild(F body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // The child leaves through _exit(), which skips the exit handlers and does not flush stdio
        // buffers copied from the parent, so no test output appears twice.
        engine::setLogToStderr(false);
        ::_exit(body());
    }
    if (pid < 0) return -1;
    int status = 0;
    // A child killed by a signal has no exit status; it yields -1, which no exit status can equal
    // since those lie between 0 and 255. A crash thus never passes for success.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(SignedSaveFile, RefusedFileReplacesAnOlderCopyWhereverItCannotBeWritten) {
    struct Case {
        const char* name;
        void (*prepare)(const TempDir&);
    };
    const Case cases[] = {
        {"older copy writable", [](const TempDir& d) { d.put("data.dat.bad", "older"); }},
        {"older copy read-only",
         [](const TempDir& d) { ::chmod(d.put("data.dat.bad", "older").c_str(), 0444); }},
        // Writing the copy fails with "no space left", as on a full disk.
        {"copy on a full disk",
         [](const TempDir& d) {
             // Opening the copy's path follows the link to the device, where writes fail. The copy
             // can only be kept by replacing the link itself.
             std::filesystem::create_symlink("/dev/full", d.file("data.dat.bad"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.put("data.dat", kRefused);
        c.prepare(dir);
        SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
        engine::LogCapture log;
        EXPECT_FALSE(file.load());
        EXPECT_TRUE(
            log.contains("GameState.load() - rejected file kept as \"" + file.badPath() + "\""));
        EXPECT_FALSE(file.guardsRefusedFile());
        EXPECT_EQ(file.save(recordToJson(PlayerRecord{})), Saved);
        std::error_code ec;
        // symlink_status() looks at the link and not at its target. A link still in place is not a
        // regular file, and the loop moves on before reading it: /dev/full delivers zero bytes
        // without end, so reading it whole would not finish.
        if (!std::filesystem::is_regular_file(
                std::filesystem::symlink_status(file.badPath(), ec))) {
            ADD_FAILURE() << "the older copy is still in place";
            continue;
        }
        EXPECT_EQ(slurp(file.badPath()), kRefused);
    }
}

TEST(SignedSaveFile, RefusedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    for (bool withContent : {false, true}) {
        SCOPED_TRACE(withContent ? "a folder with files named data.dat.bad" : "an empty folder");
        TempDir dir;
        dir.put("data.dat", kRefused);
        std::filesystem::create_directories(dir.file("data.dat.bad"));
        if (withContent) dir.put("data.dat.bad/note.txt", "x");
        SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
        engine::LogCapture log;
        EXPECT_FALSE(file.load());
        EXPECT_EQ(log.count("GameState.load() - could not keep rejected file as \"" +
                            file.badPath() + "\"; playing on defaults without saving"),
                  1);
        EXPECT_TRUE(file.guardsRefusedFile());
        EXPECT_EQ(file.save(recordToJson(PlayerRecord{})), Off);
        // The second try shows that the first did not use up the guard: saving stays off for this
        // object.
        EXPECT_EQ(file.save(recordToJson(PlayerRecord{})), Off);
        EXPECT_EQ(slurp(file.path()), kRefused);
        EXPECT_FALSE(dir.has("tmpdata.dat"));
        EXPECT_FALSE(log.contains("GameState.save()"));
    }
}

TEST(SignedSaveFile, WriteFailingOnAFullDiskLeavesNoTemporaryFile) {
    TempDir dir;
    dir.put("data.dat", "old");
    // The child may write files of 100 bytes at most: the record's write fails half-way.
    int status = inChild([&] {
        // The limit is set in a child because it holds for a whole process and would hit the test
        // runner's own files. Going over it raises SIGXFSZ, which ends the process by default;
        // with the signal ignored, write() fails with an error that save() can handle.
        struct rlimit limit {
            100, 100
        };
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
        engine::LogCapture log;
        bool failed = file.save(recordToJson(PlayerRecord{})) == Failed;
        return failed && log.contains("GameState.save() - write failed") ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(dir.has("tmpdata.dat"));
    EXPECT_EQ(slurp(dir.file("data.dat")), "old");
}

TEST(SignedSaveFile, TwoProcessesSavingAtOnceAlwaysLeaveAWholeFile) {
    TempDir dir;
    constexpr int kSaves = 100;
    // Records of different lengths, so that a file written by two at once cannot pass.
    auto saver = [&](int who) {
        // Takes who by value, since the inner lambda is called after saver() has returned and its
        // parameter is gone. dir belongs to the test and outlives the call.
        return [&dir, who] {
            SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
            PlayerRecord r;
            for (int i = 0; i < kSaves; ++i) {
                // The first process writes gold 1000 to 1099 with pads of 3000 to 3693 characters,
                // the second 2000 to 2099 with 6000 to 6693.
                r.gold = who * 1000 + i;
                r.extra["pad"] = std::string(static_cast<size_t>(who * 3000 + i * 7), 'x');
                // As the game does: a save that finds the other one's lock is tried again.
                SignedSaveFile::SaveResult result;
                while ((result = file.save(recordToJson(r))) == Busy) ::usleep(1000);
                if (result != Saved) return 1;
            }
            return 0;
        };
    };
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
        children[who] = ::fork();
        if (children[who] == 0) {
            engine::setLogToStderr(false);
            ::_exit(saver(who + 1)());
        }
        ASSERT_GT(children[who], 0);
    }
    // Meanwhile every read of data.dat must give a whole record.
    int reads = 0, broken = 0;
    auto running = [&] {
        // Polls without blocking. A child that has ended is collected once and its entry set to 0,
        // which keeps it from being waited for again; the result stays true until both entries are
        // 0.
        for (pid_t& pid : children) {
            int status = 0;
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
                pid = 0;
            }
        }
        return children[0] > 0 || children[1] > 0;
    };
    while (running()) {
        if (!dir.has("data.dat")) continue;  // not written yet
        auto content = engine::FileSystem::readFile(dir.file("data.dat"));
        if (!content) continue;
        ++reads;
        engine::LogCapture quiet;
        if (!SignedSaveFile::decode(*content, SAVE_DIGEST_KEY)) ++broken;
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    auto last = SignedSaveFile::decode(slurp(dir.file("data.dat")), SAVE_DIGEST_KEY);
    ASSERT_TRUE(last);
    // Either process may have saved last, so gold ends as 1099 or 2099; modulo 1000 both give 99,
    // the last index.
    EXPECT_EQ(recordFromJson(*last).gold % 1000, kSaves - 1);
    EXPECT_FALSE(dir.has("tmpdata.dat"));
}

// Whatever stands at "data.dat.lock", saves land. A lock file that can be opened at all, even
// read-only, still keeps a second process out: its save waits for the other to let go. Run as
// root, the read-only file is opened for writing anyway (root passes every permission), so
// only the folder takes the read-only path there; a lock file of another user behaves as the
// read-only one for anyone else.
TEST(SignedSaveFile, EveryKindOfLockFileLetsTheGameSave) {
    struct Case {
        const char* name;
        void (*prepare)(const TempDir&, const std::string& lock);
        bool excludes;  // a second process can hold it
    };
    namespace fs = std::filesystem;
    const Case cases[] = {
        {"none yet", [](const TempDir&, const std::string&) {}, true},
        {"read-only file",
         [](const TempDir& d, const std::string&) {
             ::chmod(d.put("data.dat.lock", "").c_str(), 0444);
         },
         true},
        {"folder", [](const TempDir&, const std::string& lock) { fs::create_directory(lock); },
         true},
        {"folder with files",
         [](const TempDir& d, const std::string& lock) {
             fs::create_directory(lock);
             d.put("data.dat.lock/note.txt", "x");
         },
         true},
        {"link to a file not made yet",
         [](const TempDir& d, const std::string& lock) {
             fs::create_symlink(d.file("elsewhere.lock"), lock);
         },
         true},
        {"link to nowhere",
         [](const TempDir& d, const std::string& lock) {
             // Here the folder of the target is missing too, so no file can be created through the
             // link and there is nothing to lock.
             fs::create_symlink(d.file("no such folder/data.dat.lock"), lock);
         },
         false},
        {"link to itself",
         [](const TempDir&, const std::string& lock) { fs::create_symlink(lock, lock); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SignedSaveFile file(dir.path(), SAVE_DIGEST_KEY);
        c.prepare(dir, file.lockPath());
        engine::LogCapture log;
        PlayerRecord r;
        // The second save meets the lock path as the first one left it, so a lock not let go, or a
        // file that cannot be opened again, would show up here.
        for (int gold : {1, 2}) {
            r.gold = gold;
            EXPECT_EQ(file.save(recordToJson(r)), Saved);
        }
        auto loaded = file.load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(recordFromJson(*loaded).gold, 2);
        const std::string noLock = "GameState.lock() - cannot use \"" + file.lockPath() + "\"";
        // Where the lock cannot be used, both saves land without it but the message comes once,
        // not once per save.
        EXPECT_EQ(log.count(noLock), c.excludes ? 0 : 1);
        if (!c.excludes) continue;
        // Holds the lock at the same path in place of a second process. Meanwhile save() must
        // answer Busy instead of waiting, and the same object must succeed as soon as the lock is
        // released.
        game_test::LockHolder other(file.lockPath());
        ASSERT_TRUE(other.holding());
        r.gold = 3;
        EXPECT_EQ(file.save(recordToJson(r)), Busy);
        other.release();
        EXPECT_EQ(file.save(recordToJson(r)), Saved);
        EXPECT_EQ(recordFromJson(*SignedSaveFile::decode(slurp(file.path()), SAVE_DIGEST_KEY)).gold,
                  3);
    }
}
