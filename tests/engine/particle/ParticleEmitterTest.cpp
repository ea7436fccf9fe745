// Particle definition reader and the simulation core.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/particle/ParticleEmitter.h"

using namespace engine;

namespace {

// Wraps key and value pairs in a complete property list, so each test spells out only the entries
// it is about.
std::string plist(const std::string& body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)" +
           body + "</dict></plist>";
}

// The three entries are enough for a definition to be accepted. Malformed cases append one bad
// entry to them, so that entry alone can be the reason for the refusal.
const std::string kBasics = "<key>duration</key><real>0.5</real>"
                            "<key>maxParticles</key><integer>50</integer>"
                            "<key>particleLifespan</key><real>0.25</real>";

}  // namespace

// Covers values given as integer or real, an unknown key that is skipped, and entries left out:
// green stays at 1 beside a red of 0.25, and the finish size stays at -1.
TEST(ParticleConfig, ReadsKeysAndDefaults) {
    auto c = parseParticleFile(
        plist(kBasics +
              "<key>emissionRate</key><real>40</real>"
              "<key>angle</key><real>90</real><key>speed</key><integer>100</integer>"
              "<key>gravityy</key><real>-10</real>"
              "<key>startColorRed</key><real>0.25</real>"
              "<key>finishColorAlpha</key><real>0</real>"
              "<key>blendAdditive</key><true/>"
              "<key>positionType</key><string>relative</string>"
              "<key>textureFileName</key><string>spark.png</string>"
              "<key>somethingElse</key><string>ignored</string>"),
        "p.plist");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->duration, 0.5f);
    // A positive duration makes a finite system; the endless ones in these tests use -1.
    EXPECT_FALSE(c->endless());
    EXPECT_EQ(c->maxParticles, 50);
    EXPECT_FLOAT_EQ(c->emissionRate, 40);
    EXPECT_FLOAT_EQ(c->speed, 100);
    EXPECT_FLOAT_EQ(c->gravity.y, -10);
    EXPECT_FLOAT_EQ(c->startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(c->startColor.g, 1);
    EXPECT_FLOAT_EQ(c->finishColor.a, 0);
    EXPECT_TRUE(c->additive);
    EXPECT_EQ(c->positionType, ParticlePositionType::Relative);
    EXPECT_EQ(c->textureFileName, "spark.png");
    EXPECT_FLOAT_EQ(c->finishSize, -1);

    // Without a rate the system keeps itself full.
    auto d = parseParticleFile(plist(kBasics), "p.plist");
    ASSERT_TRUE(d);
    // The rate is derived from the other two values: 50 particles / 0.25 s of life = 200 per
    // second, which replaces particles as fast as they die.
    EXPECT_FLOAT_EQ(d->emissionRate, 200);
    EXPECT_EQ(d->positionType, ParticlePositionType::Free);
}

// A bad value rejects the whole definition; it is neither clamped nor replaced by a default. The
// single log line has to name the file, so that a broken effect can be found from the log.
TEST(ParticleConfig, MalformedFilesGiveOneLogLineAndNothing) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "<plist><dict>"},
        {"empty", ""},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"no duration", plist("<key>maxParticles</key><integer>5</integer>"
                              "<key>particleLifespan</key><real>1</real>")},
        {"zero particles", plist("<key>duration</key><real>-1</real>"
                                 "<key>maxParticles</key><integer>0</integer>"
                                 "<key>particleLifespan</key><real>1</real>")},
        {"too many particles", plist("<key>duration</key><real>-1</real>"
                                     "<key>maxParticles</key><integer>99999999</integer>"
                                     "<key>particleLifespan</key><real>1</real>")},
        {"fractional count", plist("<key>duration</key><real>-1</real>"
                                   "<key>maxParticles</key><real>2.5</real>"
                                   "<key>particleLifespan</key><real>1</real>")},
        {"zero life", plist("<key>duration</key><real>-1</real>"
                            "<key>maxParticles</key><integer>5</integer>"
                            "<key>particleLifespan</key><real>0</real>")},
        {"number as text", plist(kBasics + "<key>speed</key><real>fast</real>")},
        {"infinite number", plist(kBasics + "<key>speed</key><real>1e999</real>")},
        {"key without value", plist(kBasics + "<key>speed</key>")},
        {"colour above 1", plist(kBasics + "<key>startColorRed</key><real>2</real>")},
        {"negative variance", plist(kBasics + "<key>speedVariance</key><real>-1</real>")},
        {"negative rate", plist(kBasics + "<key>emissionRate</key><real>-1</real>")},
        {"unknown position type", plist(kBasics + "<key>positionType</key><string>x</string>")},
        {"texture climbing out",
         plist(kBasics + "<key>textureFileName</key><string>../../etc/x.png</string>")},
        {"absolute texture", plist(kBasics + "<key>textureFileName</key><string>/x.png</string>")},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line covers this parse alone.
        LogCapture capture;
        EXPECT_FALSE(parseParticleFile(c.text, "bad.plist")) << c.what;
        ASSERT_EQ(capture.lines().size(), 1u) << c.what;
        EXPECT_NE(capture.lines()[0].find("bad.plist"), std::string::npos) << c.what;
    }
}

TEST(ParticleEmitter, FiniteSystemEmitsForItsDurationThenFinishes) {
    auto config = parseParticleFile(plist(kBasics + "<key>emissionRate</key><real>60</real>"),
                                    "p.plist");
    ASSERT_TRUE(config);
    // The second argument is the seed of the emitter's random sequence.
    ParticleEmitter e(config, 7);
    size_t peak = 0;
    double t = 0;
    // The 5 s limit ends the loop if the system never finishes; the check after it then fails
    // instead of the test hanging.
    while (!e.isFinished() && t < 5) {
        // Adding 1/60 thirty times may land just under 0.5, so the margin keeps the step on the
        // boundary out of the check.
        if (t < 0.5 - 1e-6) {
            EXPECT_TRUE(e.isEmitting()) << t;
        }
        e.update(1.0 / 60, {0, 0});
        t += 1.0 / 60;
        // Sampled after each update, since the number alive rises at first and falls back to zero
        // by the end.
        peak = std::max(peak, e.particles().size());
    }
    EXPECT_TRUE(e.isFinished());
    EXPECT_FALSE(e.isEmitting());
    // 0.5 s of emission and 0.25 s of life at most, give or take one step.
    EXPECT_GE(t, 0.5 + 0.25 - 2.0 / 60);
    // With the bound above, the end must fall between about 0.717 s and 0.783 s.
    EXPECT_LE(t, 0.5 + 0.25 + 2.0 / 60);
    // 60 per second living 0.25 s: about 15 at once.
    EXPECT_GE(peak, 13u);
    // 60 x 0.25 = 15, with two particles of slack either way for how births and deaths fall on the
    // steps.
    EXPECT_LE(peak, 17u);
}

// At 1000 per second a step owes about 16.7 particles, so the limit of 20 is reached in the second
// step and has to hold from there on. The angle variance spreads the directions at random; without
// it equal positions would say little about the seed.
TEST(ParticleEmitter, EndlessSystemStaysFullAndRepeatsForASeed) {
    auto config = parseParticleFile(plist("<key>duration</key><real>-1</real>"
                                          "<key>maxParticles</key><integer>20</integer>"
                                          "<key>particleLifespan</key><real>10</real>"
                                          "<key>emissionRate</key><real>1000</real>"
                                          "<key>speed</key><real>50</real>"
                                          "<key>angleVariance</key><real>180</real>"),
                                    "p.plist");
    ASSERT_TRUE(config);
    ParticleEmitter a(config, 3), b(config, 3);
    // 600 steps make 10 s, as long as one particle lives, so nearly the whole run is spent at the
    // limit.
    for (int i = 0; i < 600; ++i) {
        a.update(1.0 / 60, {100, 200});
        b.update(1.0 / 60, {100, 200});
        ASSERT_LE(a.particles().size(), 20u);
    }
    EXPECT_TRUE(a.isEmitting());
    EXPECT_FALSE(a.isFinished());
    EXPECT_EQ(a.particles().size(), 20u);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i) {
        // Compared exactly: the same seed and the same steps must give the same numbers to the
        // last bit.
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    }
    // reset() starts again from nothing with the same sequence.
    a.reset();
    EXPECT_TRUE(a.particles().empty());
    EXPECT_TRUE(a.isEmitting());
}

// One particle with plain numbers, so that its path, size and fade can be worked out by hand.
TEST(ParticleEmitter, ParticlesMoveUnderGravityAndFade) {
    auto config = parseParticleFile(plist("<key>duration</key><real>-1</real>"
                                          "<key>maxParticles</key><integer>1</integer>"
                                          "<key>particleLifespan</key><real>1</real>"
                                          "<key>emissionRate</key><real>1</real>"
                                          "<key>speed</key><real>100</real>"
                                          "<key>gravityy</key><real>-100</real>"
                                          "<key>startParticleSize</key><real>10</real>"
                                          "<key>finishParticleSize</key><real>0</real>"
                                          "<key>finishColorAlpha</key><real>0</real>"),
                                    "p.plist");
    ASSERT_TRUE(config);
    ParticleEmitter e(config);
    e.update(1.0, {5, 5});  // one second owes exactly one particle, born at the origin
    ASSERT_EQ(e.particles().size(), 1u);
    EXPECT_EQ(e.particles()[0].position, Vec2(5, 5));
    // 50 steps of 0.01 s age the particle by 0.5 s of its 1 s life. The limit of one particle
    // keeps a second from being born meanwhile.
    for (int i = 0; i < 50; ++i) e.update(0.01, {5, 5});  // half its life
    // Taken after the last update, because an update may change the container behind this
    // reference.
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.position.x, 5 + 50, 1e-2);                 // angle 0: to the right
    // The exact fall is 12.5, to y = -7.5. Moving in steps of 0.01 s can be off by about 0.25,
    // which the wide tolerance covers.
    EXPECT_NEAR(p.position.y, 5 - 0.5 * 100 * 0.25, 0.6);    // falling
    // Halfway from 10 to 0 is 5, and alpha likewise goes from 1 to 0.5.
    EXPECT_NEAR(p.size, 5, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5, 1e-3);
}
