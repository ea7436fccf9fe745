// Armature file reader and key-frame sampling.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/ArmatureData.h"

using namespace engine;

namespace {

// Feeds JSON text straight to parseArmatureFile and hand-built key lists to sampleTrack, so
// neither a file on disk nor a scene is needed. The sample leaves out many optional fields, which
// lets the first test check defaults as well as values that were read. The second test breaks one
// rule of the format at a time and expects a null result with a single log line. The last one
// samples a track before, between, on and after its keys.
const char* kSample = R"({
  "armature": "Hero",
  "size": [110, 80],
  "sheets": ["Hero0"],
  "bones": [
    { "name": "body", "x": 1, "y": 2, "z": 2, "displays": ["Hero/body.png"] },
    { "name": "weapon", "parent": "body", "x": 30, "rotation": 10, "scale": [2, 0.5],
      "opacity": 200, "z": -1, "displays": ["Hero/gun.png", "Hero/gun2.png"], "display": 1 },
    { "name": "flame", "parent": "body", "z": 2 }
  ],
  "movements": [
    { "name": "Standby", "frames": 60, "loop": true,
      "tracks": { "body": [ { "f": 0 }, { "f": 30, "y": 5 }, { "f": 60 } ] } },
    { "name": "Kill", "frames": 90, "fps": 30,
      "events": [ { "f": 40, "name": "b" }, { "f": 20, "name": "a" }, { "f": 40, "name": "c" } ] }
  ]
})";

}  // namespace

TEST(ArmatureData, ReadsTheWholeFile) {
    auto arm = parseArmatureFile(kSample, "Hero.ExportJson");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->name, "Hero");
    EXPECT_EQ(arm->size, Size(110, 80));
    ASSERT_EQ(arm->sheets.size(), 1u);
    EXPECT_EQ(arm->sheets[0], "Hero0");

    ASSERT_EQ(arm->bones.size(), 3u);
    const BoneData& weapon = arm->bones[1];
    // The parent's name is resolved to an index into bones, with -1 for a root; a parent has to
    // come earlier in the file than its child.
    EXPECT_EQ(weapon.parent, 0);
    EXPECT_FLOAT_EQ(weapon.scaleX, 2);
    EXPECT_FLOAT_EQ(weapon.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(weapon.opacity, 200);
    EXPECT_EQ(weapon.display, 1);
    EXPECT_EQ(arm->bones[0].parent, -1);
    EXPECT_EQ(arm->bones[0].display, 0);
    EXPECT_EQ(arm->bones[2].display, -1) << "a bone without displays shows nothing";
    // Lookup by name gives the position in file order, and -1 for an unknown name.
    EXPECT_EQ(arm->boneIndex("flame"), 2);
    EXPECT_EQ(arm->boneIndex("nope"), -1);
    // By z, ties in file order.
    EXPECT_EQ(arm->drawOrder, (std::vector<int>{1, 0, 2}));

    const MovementData* standby = arm->movement("Standby");
    ASSERT_TRUE(standby);
    EXPECT_TRUE(standby->loop);
    // Standby gives no fps, so this is the default rate; Kill sets its own.
    EXPECT_FLOAT_EQ(standby->fps, 60);
    // There is one track per bone, at the bone's index, even though Standby names only "body"; the
    // other bones get empty tracks.
    ASSERT_EQ(standby->tracks.size(), 3u);
    EXPECT_EQ(standby->tracks[0].size(), 3u);
    EXPECT_TRUE(standby->tracks[1].empty());

    const MovementData* kill = arm->movement("Kill");
    ASSERT_TRUE(kill);
    EXPECT_FALSE(kill->loop) << "loop defaults to false";
    // 90 frames at 30 fps last 3 seconds.
    EXPECT_DOUBLE_EQ(kill->duration(), 3.0);
    // The file lists the events at frames 40, 20 and 40. Reading sorts them by frame and must keep
    // "b" ahead of "c", which share frame 40.
    ASSERT_EQ(kill->events.size(), 3u);
    EXPECT_EQ(kill->events[0].name, "a");
    EXPECT_EQ(kill->events[1].name, "b") << "events of one frame keep their file order";
    EXPECT_EQ(kill->events[2].name, "c");
}

TEST(ArmatureData, MalformedFilesGiveOneLogLineAndNothing) {
    // A valid bone with a single display, so display index 1 or 2 is out of range for it.
    const std::string bone = R"({"name":"b","displays":["x.png"]})";
    // Wraps the given pieces in an otherwise valid file, so that the piece under test is the cause
    // of the rejection. extra goes in ahead of "bones" and must bring its own trailing comma.
    auto file = [&](const std::string& bones, const std::string& movements,
                    const std::string& extra = "") {
        return R"({"armature":"A","size":[1,1],)" + extra + R"("bones":[)" + bones +
               R"(],"movements":[)" + movements + "]}";
    };
    // Left open on purpose: each case adds its keys and then "]}}" to close the key list, the
    // tracks and the movement. The movement has 10 frames, so a key at 11 lies past its end.
    const std::string mv = R"({"name":"m","frames":10,"tracks":{"b":[)";
    // what names the case in a failure message. Two keys on the same frame 5 count as out of
    // order, so key frames must strictly increase. The huge frame is the largest unsigned 64-bit
    // value, which would turn into -1 if it were narrowed to int unchecked.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"armature\": "},
        {"empty", ""},
        {"array at the top", "[1, 2]"},
        {"no armature name", R"({"size":[1,1]})"},
        {"no size", R"({"armature":"A"})"},
        {"negative size", R"({"armature":"A","size":[-1,1]})"},
        {"size of strings", R"({"armature":"A","size":["1","1"]})"},
        {"sheet climbing out", file(bone, "", R"("sheets":["../x"],)")},
        {"sheet with a folder", file(bone, "", R"("sheets":["a/b"],)")},
        {"bones not a list", R"({"armature":"A","size":[1,1],"bones":{}})"},
        {"bone without name", file(R"({"x":1})", "")},
        {"duplicate bone", file(bone + "," + bone, "")},
        {"parent after child", file(R"({"name":"c","parent":"b"},)" + bone, "")},
        {"unknown parent", file(R"({"name":"c","parent":"zz"})", "")},
        {"display out of range", file(R"({"name":"b","displays":["x"],"display":1})", "")},
        {"display without list", file(R"({"name":"b","display":0})", "")},
        {"opacity above 255", file(R"({"name":"b","opacity":300})", "")},
        {"huge coordinate", file(R"({"name":"b","x":1e300})", "")},
        {"scale not a pair", file(R"({"name":"b","scale":[1]})", "")},
        {"movement without frames", file(bone, R"({"name":"m"})")},
        {"zero frames", file(bone, R"({"name":"m","frames":0})")},
        {"fractional frames", file(bone, R"({"name":"m","frames":2.5})")},
        {"zero fps", file(bone, R"({"name":"m","frames":5,"fps":0})")},
        {"loop not a flag", file(bone, R"({"name":"m","frames":5,"loop":1})")},
        {"duplicate movement",
         file(bone, R"({"name":"m","frames":5},{"name":"m","frames":5})")},
        {"track of an unknown bone", file(bone, R"({"name":"m","frames":5,"tracks":{"q":[]}})")},
        {"key beyond the end", file(bone, mv + R"({"f":11}]}})")},
        {"key without f", file(bone, mv + R"({"x":1}]}})")},
        {"keys out of order", file(bone, mv + R"({"f":5},{"f":5}]}})")},
        {"key display out of range", file(bone, mv + R"({"f":0,"display":2}]}})")},
        {"event without name", file(bone, R"({"name":"m","frames":5,"events":[{"f":1}]})")},
        {"event beyond the end",
         file(bone, R"({"name":"m","frames":5,"events":[{"f":6,"name":"e"}]})")},
        {"negative frame", file(bone, mv + R"({"f":-1}]}})")},
        {"huge frame", file(bone, mv + R"({"f":18446744073709551615}]}})")},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the line count from including earlier cases.
        LogCapture capture;
        EXPECT_FALSE(parseArmatureFile(c.text, "bad.ExportJson")) << c.what;
        // ASSERT, because the next check indexes the first line; a failure here ends the whole
        // test, not just this case.
        ASSERT_EQ(capture.lines().size(), 1u) << c.what;
        // The name passed to the parser has to appear in the message, so a reader of the log can
        // tell which file was rejected.
        EXPECT_NE(capture.lines()[0].find("bad.ExportJson"), std::string::npos) << c.what;
    }
}

TEST(ArmatureData, KeyFramesInterpolateLinearlyAndDisplaysStep) {
    // The first key keeps its default pose: x and rotation 0, scale 1, opacity 255. The expected
    // values below start from these.
    std::vector<BoneKeyFrame> keys(3);
    keys[0].frame = 10;
    keys[0].hasDisplay = true;
    keys[0].display = 0;
    keys[1].frame = 20;
    keys[1].x = 10;
    keys[1].y = -4;
    keys[1].rotation = 90;
    keys[1].scaleX = 2;
    keys[1].scaleY = 0;
    keys[1].opacity = 55;
    // Copied while keys[1] still names no display. The pose then stays constant from frame 20 to
    // 30, and only the display can change there.
    keys[2] = keys[1];
    keys[2].frame = 30;
    keys[2].hasDisplay = true;
    keys[2].display = 1;

    // At frame 17.5 the blend is (17.5 - 10) / 10 = 0.75, which gives x 7.5, rotation 67.5, scale
    // 1 + 0.75 = 1.75 and opacity 255 - 0.75 * 200 = 105.
    struct Case {
        double frame;
        float x, rotation, scaleX, opacity;
        int display;
    } cases[] = {
        {0, 0, 0, 1, 255, 0},         // before the first key the first key holds
        {10, 0, 0, 1, 255, 0},        //
        {15, 5, 45, 1.5f, 155, 0},    // half way
        {17.5, 7.5f, 67.5f, 1.75f, 105, 0},
        {20, 10, 90, 2, 55, 0},       // a key without display keeps the previous one
        {29.99, 10, 90, 2, 55, 0},    // the display steps only at its key
        {30, 10, 90, 2, 55, 1},
        {99, 10, 90, 2, 55, 1},       // after the last key it holds
    };
    for (const Case& c : cases) {
        BonePose p = sampleTrack(keys, c.frame);
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.frame;
        // The second key has y -4 against x 10, so y is -0.4 times x at every sample and needs no
        // column of its own.
        EXPECT_NEAR(p.y, c.x * -0.4f, 1e-4) << c.frame;
        EXPECT_NEAR(p.rotation, c.rotation, 1e-4) << c.frame;
        EXPECT_NEAR(p.scaleX, c.scaleX, 1e-4) << c.frame;
        EXPECT_NEAR(p.opacity, c.opacity, 1e-3) << c.frame;
        EXPECT_TRUE(p.hasDisplay) << c.frame;
        EXPECT_EQ(p.display, c.display) << c.frame;
    }

    // A track that never names a display leaves it to the bone (and to code that swapped it).
    keys[0].hasDisplay = keys[2].hasDisplay = false;
    // The display numbers are still in the keys, but without the flag they are ignored, both
    // before the first key and after the last.
    EXPECT_FALSE(sampleTrack(keys, 0).hasDisplay);
    EXPECT_FALSE(sampleTrack(keys, 40).hasDisplay);
    // No keys: the bone's own pose.
    BonePose none = sampleTrack({}, 5);
    // An empty track is valid input and yields zero offset, scale 1 and full opacity.
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.scaleX, 1);
    EXPECT_EQ(none.opacity, 255);
}
