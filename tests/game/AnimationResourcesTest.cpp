// The generated skeletal and particle files against what the game plays: every fighter model
// of the fighter table and every effect has its file, armature, movements, bones, sheet
// frames and skins; the particle files read.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/FighterDefine.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/skeleton/ArmatureData.h"

using namespace engine;

namespace {

// Reads the shipped resources through FileSystem, parses them and compares the results with
// FighterDefine and the names listed here. readArmature returns null for a file that cannot be
// read, so the tests assert on its result before using it. expectFramesInSheets loads an
// armature's sheets into the FrameCache singleton. The skin check in the fighter test then takes
// frames from that same cache, so it has to come after. The fixture empties the cache around each
// test, and a LogCapture opened before the reading turns a logged line into a failure.
std::shared_ptr<const ArmatureData> readArmature(const std::string& file) {
    std::optional<std::string> text = FileSystem::instance().readResource(file);
    if (!text) return nullptr;
    return parseArmatureFile(*text, file);
}

// Every display frame of the file is in the sheet beside it.
void expectFramesInSheets(const std::string& file, const ArmatureData& arm) {
    // Keeps the path up to and including its last slash: "res/effect/Kill/Kill.ExportJson" gives
    // "res/effect/Kill/". Without a slash, rfind returns npos, npos + 1 wraps to 0, and the folder
    // is empty.
    const std::string folder = file.substr(0, file.rfind('/') + 1);
    FrameCache& frames = FrameCache::instance();
    // The sheets go in first because the display loop below looks frames up in the cache by name
    // alone.
    for (const std::string& sheet : arm.sheets)
        EXPECT_TRUE(frames.addSheet(folder + sheet + ".plist")) << file << " " << sheet;
    for (const BoneData& b : arm.bones)
        for (const std::string& d : b.displays) EXPECT_TRUE(frames.frame(d)) << file << " " << d;
}

// The ASSERT leaves only this helper, not the calling test: names after a missing one go
// unchecked, while the caller carries on.
void expectMovements(const ArmatureData& arm, std::initializer_list<const char*> names, bool loop) {
    for (const char* n : names) {
        const MovementData* m = arm.movement(n);
        ASSERT_TRUE(m) << arm.name << " lacks movement " << n;
        EXPECT_EQ(m->loop, loop) << arm.name << " " << n;
    }
}

class AnimationResources : public ::testing::Test {
protected:
    // The cache is a singleton that outlives a test. Clearing it beforehand keeps frames loaded
    // elsewhere from satisfying a lookup here, and clearing it afterwards leaves none behind for
    // later tests.
    void SetUp() override { FrameCache::instance().clear(); }
    void TearDown() override { FrameCache::instance().clear(); }
};

}  // namespace

TEST_F(AnimationResources, EveryFighterModelHasItsSkeletonMovementsBonesAndSkins) {
    LogCapture capture;
    for (const auto& [id, res] : FighterDefine::all()) {
        // Adds the fighter's id to a failure message. An ASSERT below ends the whole test, so the
        // fighters after that one are not checked in that run.
        SCOPED_TRACE(id);
        std::shared_ptr<const ArmatureData> arm = readArmature(res.res);
        ASSERT_TRUE(arm) << res.res;
        EXPECT_EQ(arm->name, res.armature);
        // Folder and file both repeat the armature name: an armature "X" has to be at
        // "res/animation/X/X.ExportJson".
        EXPECT_EQ(res.res, "res/animation/" + res.armature + "/" + res.armature + ".ExportJson");
        // Comparing whole vectors also fixes the count: exactly one sheet, named after the
        // armature with "0" appended.
        ASSERT_EQ(arm->sheets, std::vector<std::string>{res.armature + "0"});
        expectFramesInSheets(res.res, *arm);

        // The default movement loops by itself (the hangar plays it without a flag too).
        const MovementData* def = arm->movement(res.animation.default_);
        ASSERT_TRUE(def) << res.animation.default_;
        EXPECT_TRUE(def->loop);
        // An empty name means the model has no shooting movement, so there is nothing to look up.
        if (!res.animation.shoot.empty()) {
            EXPECT_TRUE(arm->movement(res.animation.shoot));
        }
        // These movements only have to exist; whether they loop is left open.
        for (const std::string& m : res.animation.list) EXPECT_TRUE(arm->movement(m)) << m;

        if (res.role_track) {  // a hero model
            for (const char* bone : {"weapon", "dun", "Wing1", "Wing2", "Wing3", "Wing4"})
                EXPECT_GE(arm->boneIndex(bone), 0) << bone;
            expectMovements(*arm, {"Standby", "Right", "Left", "Sprint"}, true);
        }
        // Skins replace bones the skeleton has, with frames of the same size.
        for (const auto& [skinName, skin] : res.skins) {
            // The skin's sheet joins the model's own sheets in the cache, so both frames compared
            // below can be found there. The table gives the image without its extension.
            EXPECT_TRUE(FrameCache::instance().addSheet(skin.image + ".plist")) << skin.image;
            for (const auto& [bone, frame] : skin.bones) {
                const int bi = arm->boneIndex(bone);
                // A missing bone has a negative index, which would turn into a huge one in the
                // cast to size_t below, so the test has to stop here first.
                ASSERT_GE(bi, 0) << skinName << " " << bone;
                // The first display stands for the bone's own picture. The call to at(0) throws
                // for a bone without displays, which gtest reports as a failure instead of reading
                // out of range.
                RefPtr<Frame> own = FrameCache::instance().frame(
                    arm->bones[static_cast<size_t>(bi)].displays.at(0));
                RefPtr<Frame> replacement = FrameCache::instance().frame(frame);
                ASSERT_TRUE(replacement) << frame;
                ASSERT_TRUE(own);
                EXPECT_EQ(replacement->originalSize(), own->originalSize()) << frame;
            }
        }
    }
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

TEST_F(AnimationResources, EveryEffectHasItsArmatureAndMovements) {
    struct Effect {
        const char* file;
        const char* armature;
        // The two lists split the movements by the loop flag expected of them: false for once,
        // true for looped. Either may be empty.
        std::vector<const char*> once, looped;
    } effects[] = {
        {"res/effect/violent/violent.ExportJson", "violent", {"Violentforce"}, {}},
        {"res/effect/warning/Dangerwarning.ExportJson", "Dangerwarning", {"warning"}, {}},
        {"res/effect/monsteroptfor/monsteroptfor.ExportJson",
         "monsteroptfor",
         {"start"},
         {"cycle"}},
        {"res/effect/Taskfailure/Taskfailure.ExportJson", "Taskfailure", {"Taskfailure"}, {}},
        {"res/effect/Taskstart/Taskstart.ExportJson", "Taskstart", {"Taskstart"}, {}},
        {"res/effect/tasktermination/tasktermination.ExportJson",
         "tasktermination",
         {"tasktermination"},
         {}},
        {"res/effect/Kill/Kill.ExportJson", "Kill", {"Kill"}, {}},
        {"res/effect/Shockwave/Shockwave.ExportJson", "Shockwave", {"Shockwave"}, {}},
        {"res/effect/ZR2/ZR2.ExportJson", "ZR2", {}, {"Standby"}},
        {"res/effect/Levelselection/Levelselection.ExportJson",
         "Levelselection",
         {},
         {"Levelselection"}},
        {"res/effect/caselight2/caselight2.ExportJson", "caselight2", {}, {"1", "2", "3", "4"}},
        {"res/effect/caselight/caselight.ExportJson", "caselight", {}, {"a", "b", "c", "d"}},
        {"res/effect/purchaseButton/purchaseButton.ExportJson", "purchaseButton", {}, {"Button"}},
    };
    LogCapture capture;
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.file);
        std::shared_ptr<const ArmatureData> arm = readArmature(e.file);
        ASSERT_TRUE(arm);
        EXPECT_EQ(arm->name, e.armature);
        expectFramesInSheets(e.file, *arm);
        // Names are passed one at a time because expectMovements stops at the first missing one;
        // this way the remaining names are still checked.
        for (const char* m : e.once) expectMovements(*arm, {m}, false);
        for (const char* m : e.looped) expectMovements(*arm, {m}, true);
    }
    EXPECT_TRUE(capture.lines().empty());

    // The kill bomb hurts from "Hurt" to the end of "Kill": the event lies well inside it.
    std::shared_ptr<const ArmatureData> kill = readArmature("res/effect/Kill/Kill.ExportJson");
    ASSERT_TRUE(kill);
    const MovementData* m = kill->movement("Kill");
    ASSERT_TRUE(m);
    // The count is asserted first because the lines below index events[0].
    ASSERT_EQ(m->events.size(), 1u);
    EXPECT_EQ(m->events[0].name, "Hurt");
    EXPECT_GT(m->events[0].frame, 0);
    // In a movement of 60 frames, for example, the event would have to come after frame 0 and
    // before frame 30.
    EXPECT_LT(m->events[0].frame, m->frames / 2);
}

TEST_F(AnimationResources, ParticleFilesRead) {
    LogCapture capture;
    auto violent = FileSystem::instance().readResource("res/effect/violent/cle_2_0.plist");
    ASSERT_TRUE(violent);
    auto config = parseParticleFile(*violent, "cle_2_0.plist");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->endless()) << "the violent burst removes itself when finished";
    // The texture name is taken relative to the folder of the particle file, so the picture has to
    // lie beside it.
    EXPECT_TRUE(
        FileSystem::instance().resourceExists("res/effect/violent/" + config->textureFileName));
    for (const char* trail : {"hero_glow", "enemy_fire", "boss_plasma", "missile_smoke", "spark"}) {
        auto text = FileSystem::instance().readResource(std::string("res/effect/trail/") + trail +
                                                        ".plist");
        ASSERT_TRUE(text) << trail;
        auto c = parseParticleFile(*text, trail);
        ASSERT_TRUE(c) << trail;
        // Unlike the burst above, a trail must not end by itself, and its particles must use the
        // Free position type.
        EXPECT_TRUE(c->endless()) << trail;
        EXPECT_EQ(c->positionType, ParticlePositionType::Free) << trail;
    }
    EXPECT_TRUE(capture.lines().empty());
}
