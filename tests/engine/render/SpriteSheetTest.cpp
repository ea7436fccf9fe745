// The sheet reader: well-formed lists, malformed ones (one log line, nothing read) and the
// brace forms of rectangles and points.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Plist.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;

namespace {

// Feeds property lists written as text to the readers and checks both what they return and what
// they log. parsePlist turns the text into a tree of values, parseSpriteSheet gives named frames
// and metadata, and parsePlistRect and parsePlistPoint read the brace strings used for geometry.
// Damage to the list as a whole loses the sheet, while damage inside one frame loses only that
// frame. A LogCapture has to exist before the call whose messages it counts. The sheet below has
// one frame with every field and one with a rectangle alone.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>run/pause.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{30,20}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{34,26}</string>
        </dict>
        <key>ZD__1.png</key>
        <dict>
            <key>frame</key><string>{ { 40 , 0 } , { 8 , 16 } }</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>run.png</string>
        <key>size</key><string>{64,32}</string>
    </dict>
</dict>
</plist>)";

TEST(SpriteSheet, ReadsFramesAndMetadata) {
    LogCapture logs;
    auto sheet = parseSpriteSheet(kSheet, "res/ui/img/run.plist");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(sheet->textureFileName, "run.png");
    EXPECT_EQ(sheet->size, Size(64, 32));
    ASSERT_EQ(sheet->frames.size(), 2u);
    // Frames keep the order of the file. Sorted by bytes, ZD__1.png would come before
    // run/pause.png.
    const SheetFrame& a = sheet->frames[0];
    EXPECT_EQ(a.name, "run/pause.png");
    // The rectangle is kept as written even though the frame is rotated: 30 by 20 is not swapped
    // to 20 by 30.
    EXPECT_EQ(a.rect, Rect(2, 4, 30, 20));
    EXPECT_EQ(a.offset, Vec2(1, -2));
    EXPECT_TRUE(a.rotated);
    EXPECT_EQ(a.sourceSize, Size(34, 26));
    const SheetFrame& b = sheet->frames[1];
    EXPECT_EQ(b.rect, Rect(40, 0, 8, 16));
    EXPECT_FALSE(b.rotated);
    // A missing source size stays at its default and is not filled in from the 8 by 16 rectangle.
    EXPECT_EQ(b.sourceSize, Size());
}

TEST(SpriteSheet, MalformedListsGiveOneLogLineAndNothing) {
    // The case with 1x has a usable frames dictionary and is still refused: one bad number
    // anywhere spoils the whole list.
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>frames</key>",                          // cut short
        "<dict><key>frames</key><dict/></dict>",                   // no plist root
        "<plist></plist>",                                         // empty
        "<plist><array/></plist>",                                 // root not a dictionary
        "<plist><dict><key>metadata</key><dict/></dict></plist>",  // no frames
        "<plist><dict><key>frames</key><string>x</string></dict></plist>",
        "<plist><dict><key>frames</key></dict></plist>",   // key without value
        "<plist><dict><string>a</string></dict></plist>",  // value without key
        "<plist><dict><key>frames</key><dict/><key>n</key><integer>1x</integer></dict></plist>",
        "<plist><dict><key>frames</key><blob/></dict></plist>",  // unknown element
    };
    for (const char* xml : cases) {
        // A new capture for each case starts the count at zero, so a second message about the same
        // fault would show.
        LogCapture logs;
        EXPECT_FALSE(parseSpriteSheet(xml, "bad.plist")) << xml;
        // Stops the test here when nothing was logged, since the next line reads the first entry.
        ASSERT_EQ(logs.lines().size(), 1u) << xml;
        EXPECT_NE(logs.lines()[0].find("bad.plist"), std::string::npos);
    }
}

TEST(SpriteSheet, DeepNestingIsRefusedNotRecursedInto) {
    std::string xml = "<plist>";
    // The tags balance, so depth is the only thing wrong with this text. A reader that called
    // itself for each level would go 5000 calls down.
    for (int i = 0; i < 5000; ++i) xml += "<array>";
    for (int i = 0; i < 5000; ++i) xml += "</array>";
    xml += "</plist>";
    std::string why;
    EXPECT_FALSE(parsePlist(xml, &why));
    EXPECT_NE(why.find("deep"), std::string::npos);
}

TEST(SpriteSheet, BadFramesAreLeftOutAndTheRestKept) {
    // Only good.png survives. The others lack a rectangle, have a negative width, lack a height,
    // have an offset that is not numeric, or are no dictionary. An offset may be left out, but one
    // that is present and unreadable costs the frame.
    const char* xml = R"(<plist><dict><key>frames</key><dict>
        <key>good.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
        <key>norect.png</key><dict><key>offset</key><string>{0,0}</string></dict>
        <key>negative.png</key><dict><key>frame</key><string>{{0,0},{-4,4}}</string></dict>
        <key>short.png</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>
        <key>badoffset.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
            <key>offset</key><string>{a,b}</string></dict>
        <key>notadict.png</key><string>{{0,0},{4,4}}</string>
    </dict></dict></plist>)";
    LogCapture logs;
    auto sheet = parseSpriteSheet(xml, "s.plist");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->frames.size(), 1u);
    EXPECT_EQ(sheet->frames[0].name, "good.png");
    EXPECT_EQ(logs.count("bad frame"), 5);
    // Metadata is optional, unlike frames: without it the sheet is still read and the texture name
    // stays empty.
    EXPECT_EQ(sheet->textureFileName, "");
}

TEST(SpriteSheet, BraceForms) {
    // Spaces and exponents are accepted, so 3e1 reads as 30. Number parsers such as strtod also
    // take nan and turn 1e400 into infinity; both must be refused here, as must text after the
    // last brace.
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    } cases[] = {
        {"{{1,2},{3,4}}", true, Rect(1, 2, 3, 4)},
        {" {{1.5, -2},{3e1,4}} ", true, Rect(1.5f, -2, 30, 4)},
        {"{{1,2},{3,4}", false, {}},
        {"{{1,2},{3,4}}x", false, {}},
        {"{{1,2,3},{4,5}}", false, {}},
        {"{{,2},{3,4}}", false, {}},
        {"{{1e400,2},{3,4}}", false, {}},
        {"{{nan,2},{3,4}}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Rect r;
        EXPECT_EQ(parsePlistRect(c.text, r), c.ok) << c.text;
        // The rectangle is compared only after success; what a failed call leaves in r is not
        // checked.
        if (c.ok) {
            EXPECT_EQ(r, c.rect) << c.text;
        }
    }
    float a = 0, b = 0;
    EXPECT_TRUE(parsePlistPoint("{7,-8}", a, b));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, -8);
    // A point is a single pair of braces, so the nested form fails even though it holds two
    // numbers.
    EXPECT_FALSE(parsePlistPoint("{{7,8}}", a, b));
}

TEST(Plist, ValuesOfEveryKind) {
    auto v = parsePlist(R"(<plist><dict>
        <key>s</key><string>文字</string><key>i</key><integer>-3</integer>
        <key>r</key><real>0.25</real><key>t</key><true/><key>f</key><false/>
        <key>a</key><array><integer>1</integer><string>2</string></array>
        <key>i</key><integer>9</integer>
    </dict></plist>)");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get("s")->str(), "文字");
    EXPECT_EQ(v->get("i")->num(), 9);  // a repeated key keeps its last value
    // Seven pairs are written, but i appears twice, which leaves six entries.
    EXPECT_EQ(v->dict.size(), 6u);
    EXPECT_EQ(v->get("r")->num(), 0.25);
    EXPECT_TRUE(v->get("t")->flag());
    // Passing true shows that a stored false wins over the argument.
    EXPECT_FALSE(v->get("f")->flag(true));
    ASSERT_EQ(v->get("a")->array.size(), 2u);
    EXPECT_EQ(v->get("a")->array[1].num(), 2);  // numeric text reads as a number
    EXPECT_EQ(v->get("missing"), nullptr);
    // Looking up a key in a value that is no dictionary gives null, just as a missing key does.
    EXPECT_EQ(v->get("s")->get("x"), nullptr);
}

}  // namespace
