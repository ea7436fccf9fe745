// Resource lookup over several roots, refused names, and the writable-directory operations.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "platform_test_util.h"

using engine::FileSystem;
using engine::LogCapture;
using platform_test::slurp;
using platform_test::TempDir;

namespace {

// Runs the FileSystem singleton over three temporary folders: two ordered resource roots and one
// writable directory. The singleton outlives each test, so TearDown returns both settings to their
// defaults, and the test that changes those defaults restores the earlier set-up itself. Resource
// names go through readResource, fullPath and resourceExists, while static operations such as
// writeFile and renameReplace take full paths, mostly built by writablePath. Failures are expected
// as return values, with LogCapture counting the lines they log.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs.setResourceRoots({first.path(), second.path()});
        fs.setWritableDir(data.path());
    }
    void TearDown() override {
        fs.resetResourceRoots();
        // An empty name selects the default directory rather than clearing the setting.
        fs.setWritableDir("");
    }

    FileSystem& fs = FileSystem::instance();
    // These folders outlive TearDown, so the singleton has let go of their paths before they
    // disappear.
    TempDir first, second, data;
};

TEST_F(FileSystemTest, RootsAreSearchedInOrderWithOptionalResPrefix) {
    first.put("ui/a.json", "first");
    second.put("ui/a.json", "second");
    // Present in the second root only, so finding it shows that a miss in the first root continues
    // the search.
    second.put("sound/b.ogg", "only second");

    EXPECT_EQ(fs.readResource("res/ui/a.json"), "first");
    EXPECT_EQ(fs.readResource("ui/a.json"), "first");
    EXPECT_EQ(fs.readResource("res/sound/b.ogg"), "only second");
    EXPECT_EQ(fs.fullPath("res/sound/b.ogg"), second.file("sound/b.ogg"));
    EXPECT_TRUE(fs.resourceExists("sound/b.ogg"));
    // A folder is not a resource.
    EXPECT_FALSE(fs.resourceExists("res/ui"));

    // The second folder is already in the list; moving ahead of the first is what changes the
    // answer for the same name.
    fs.addResourceRootFront(second.path());
    EXPECT_EQ(fs.readResource("res/ui/a.json"), "second");
}

TEST_F(FileSystemTest, MissingResourceGivesNothingAndOneLogLine) {
    LogCapture logs;
    EXPECT_FALSE(fs.resourceExists("res/ui/none.json"));
    EXPECT_TRUE(logs.lines().empty()) << "asking whether a file exists is silent";
    EXPECT_EQ(fs.readResource("res/ui/none.json"), std::nullopt);
    // Must be fatal, since the next line indexes the first log line.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("res/ui/none.json"), std::string::npos);
}

TEST_F(FileSystemTest, AbsoluteAndClimbingNamesAreRefused) {
    // Something a climbing name would reach if it were not refused.
    data.put("secret.txt", "secret");
    first.put("ui/ok.txt", "ok");
    const std::string outside = data.file("secret.txt");
    // Goes up from a resource root and into the data folder by name, which reaches the file only
    // if the temporary folders share a parent.
    const std::string climbing =
        "../" + std::filesystem::path(data.path()).filename().string() + "/secret.txt";
    // Covers absolute, climbing, backslash and drive-letter forms. "ui/.." is refused although it
    // would not leave the root, and "" and "res/" are refused because no file name remains.
    const std::vector<std::string> names = {
        outside, climbing, "res/" + climbing, "ui/../../x", "ui\\..\\..\\x", "ui/..", "C:/x", "\\x",
        "",      "res/"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LogCapture logs;
        EXPECT_EQ(fs.fullPath(name), "");
        EXPECT_EQ(fs.readResource(name), std::nullopt);
        // fullPath and readResource each log one refusal. The total of two lines below shows that
        // readResource adds no missing-file line on top.
        EXPECT_EQ(logs.count("refused"), 2) << "one line per call";
        EXPECT_EQ(logs.lines().size(), 2u);
    }
    // Dots inside a name are fine.
    first.put("ui/a..b/..c.txt", "dots");
    EXPECT_EQ(fs.readResource("res/ui/a..b/..c.txt"), "dots");
}

// The application's set-up is the default the roots and the writable directory go back to;
// the previous one comes back at the end, as the other tests expect it.
TEST_F(FileSystemTest, TheApplicationsSetUpIsTheDefault) {
    // TearDown only goes back to the current defaults, which after setUp name folders of this
    // test. Without this copy, later tests would inherit paths that no longer exist.
    const engine::FileSystemSetup previous = fs.setup();
    TempDir extra;
    extra.put("ui/a.json", "extra");
    // The folder does not exist yet and the name ends in a slash; setUp is expected to create the
    // one and drop the other.
    std::string dir = data.file("nested/app/");
    fs.setUp({{extra.path(), first.path()}, dir, {}, {}});
    EXPECT_EQ(fs.readResource("res/ui/a.json"), "extra");
    EXPECT_EQ(fs.writableDir(), data.file("nested/app"));
    EXPECT_TRUE(std::filesystem::is_directory(fs.writableDir()));
    EXPECT_EQ(fs.writablePath("data.dat"), data.file("nested/app/data.dat"));

    fs.setResourceRoots({second.path()});
    fs.setWritableDir(data.path());
    // Goes back to the roots given to setUp, not to those in force before it.
    fs.resetResourceRoots();
    fs.setWritableDir("");
    EXPECT_EQ(fs.resourceRoots(), (std::vector<std::string>{extra.path(), first.path()}));
    EXPECT_EQ(fs.writableDir(), data.file("nested/app"));
    fs.setUp(previous);
}

TEST(ResourceKey, OneNameWithOrWithoutTheLeadingResAndDot) {
    // Leading "./" parts go first, however many, then one "res" with its slash or backslash.
    // "resource/a" and an inner "res" stay, and the remaining backslashes are not converted.
    const std::pair<const char*, const char*> cases[] = {
        {"res/ui/a.png", "ui/a.png"},   {"ui/a.png", "ui/a.png"},
        {"./res/ui/a.png", "ui/a.png"}, {"././ui/a.png", "ui/a.png"},
        {"res\\ui\\a", "ui\\a"},        {"resource/a", "resource/a"},
        {"ui/res/a", "ui/res/a"},       {"res/", ""},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(FileSystem::resourceKey(name), key) << name;
}

TEST_F(FileSystemTest, WriteReplacesWholeFileAndReadsBack) {
    const std::string path = fs.writablePath("data.dat");
    for (bool durable : {false, true}) {
        ASSERT_TRUE(FileSystem::writeFile(path, std::string(1000, 'x'), durable));
        // A shorter write leaves nothing of the longer one behind.
        ASSERT_TRUE(FileSystem::writeFile(path, std::string("=QP=\0{}", 7), durable));
        // The explicit length of 7 matters: the fifth byte is zero, and a plain literal would end
        // there.
        EXPECT_EQ(FileSystem::readFile(path), std::string("=QP=\0{}", 7));
    }
    ASSERT_TRUE(FileSystem::writeFile(path, ""));
    // An empty file reads as an empty string, distinct from the nullopt of a failed read.
    EXPECT_EQ(FileSystem::readFile(path), "");
}

TEST_F(FileSystemTest, RenameReplacesTheTargetInOneStep) {
    const std::string tmp = fs.writablePath("tmpdata.dat");
    const std::string target = fs.writablePath("data.dat");
    ASSERT_TRUE(FileSystem::writeFile(target, "old"));
    // The second pass replaces the "new" left by the first, so both modes overwrite an existing
    // target.
    for (bool durable : {false, true}) {
        ASSERT_TRUE(FileSystem::writeFile(tmp, durable ? "durable" : "new", durable));
        ASSERT_TRUE(FileSystem::renameReplace(tmp, target, durable));
        EXPECT_FALSE(FileSystem::exists(tmp));
        EXPECT_EQ(slurp(target), durable ? "durable" : "new");
    }
}

TEST_F(FileSystemTest, FailuresAreResultsWithOneLogLine) {
    const std::string target = fs.writablePath("data.dat");
    ASSERT_TRUE(FileSystem::writeFile(target, "kept"));
    const std::string missing = fs.writablePath("none.dat");

    // Wraps operations of different result types as one bool, where false means failure; readFile
    // is reduced to whether it holds a value.
    struct Case {
        const char* what;
        std::function<bool()> op;
    };
    const Case cases[] = {
        {"rename of a missing file", [&] { return FileSystem::renameReplace(missing, target); }},
        {"read of a missing file", [&] { return FileSystem::readFile(missing).has_value(); }},
        {"remove of a missing file", [&] { return FileSystem::removeFile(missing); }},
        {"write into a missing folder",
         [&] { return FileSystem::writeFile(data.file("no/such/dir/f"), "x", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew in each pass, so the single expected line belongs to this case alone.
        LogCapture logs;
        EXPECT_FALSE(c.op());
        EXPECT_EQ(logs.lines().size(), 1u);
    }
    // The rename with a missing source must leave the existing target untouched.
    EXPECT_EQ(slurp(target), "kept");
}

TEST_F(FileSystemTest, ExistsAndRemove) {
    const std::string path = fs.writablePath("f.txt");
    EXPECT_FALSE(FileSystem::exists(path));
    ASSERT_TRUE(FileSystem::writeFile(path, "x"));
    EXPECT_TRUE(FileSystem::exists(path));
    EXPECT_TRUE(FileSystem::removeFile(path));
    EXPECT_FALSE(FileSystem::exists(path));
}

}  // namespace
