// JSON helpers: malformed text gives nothing, typed reads fall back, writing never throws.
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/Json.h"
#include "engine/platform/Md5.h"

namespace json = engine::json;
using engine::Json;

namespace {

// Pins down how the json helpers treat bad input: parse returns nullopt, typed reads return the
// caller's fallback, and dump replaces invalid UTF-8. Several tests send values full circle, from
// dump through parse to the typed readers. The MD5 tests compare md5Hex with well-known digests,
// and the round-trip test uses it to fill the hash member of an envelope. No test leaves state
// behind for another.
TEST(Json, MalformedTextGivesNothing) {
    for (const std::string text : {"", " ", "{", "[1,]", "{\"a\":}", "nul", "{'a':1}", "[1] x",
                                   "\"\xff\"", "{\"a\" 1}", "01", "[1e]"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json::parse(text), std::nullopt);
    }
}

TEST(Json, DeepNestingIsRefusedButOrdinaryDepthReads) {
    // Builds arrays inside arrays: a depth of 2 gives "[[]]".
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(json::parse(nested(100000)), std::nullopt);
    // The limit must also hold when the deep part sits inside an object.
    EXPECT_EQ(json::parse("{\"a\":" + nested(100000) + "}"), std::nullopt);
    // The accepted depth ends somewhere between 400 and 100000; these tests do not fix the exact
    // limit.
    auto ok = json::parse(nested(400));
    ASSERT_TRUE(ok);
    EXPECT_EQ(json::dump(*ok), nested(400));
    // Brackets inside strings do not count.
    EXPECT_TRUE(json::parse("[\"" + std::string(100000, '[') + "\\\"\"]"));
}

TEST(Json, ChineseTextAndEscapesSurviveARoundTrip) {
    // The save envelope carries a record's JSON text as a string member.
    const std::string record = R"({"name":"微软雅黑","q":"a\"b\\c","n":40006})";
    Json envelope = {{"s", record}, {"h", engine::md5Hex(record)}};
    std::string text = json::dump(envelope);
    EXPECT_NE(text.find("\\\"name\\\""), std::string::npos);
    auto back = json::parse(text);
    ASSERT_TRUE(back);
    // Has to match byte for byte, as the hash was taken over this exact text.
    EXPECT_EQ(json::string(*back, "s"), record);
    // The record is text inside JSON, so it takes a second parse to reach its members.
    auto inner = json::parse(json::string(*back, "s"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(json::string(*inner, "name"), "微软雅黑");
    EXPECT_EQ(json::dump(Json("微软雅黑")), "\"微软雅黑\"") << "UTF-8 is written as it is";
}

TEST(Json, InvalidUtf8IsReplacedWhenWritten) {
    std::string text = json::dump(Json{{"a", std::string("x\xff\xfey")}});
    auto back = json::parse(text);
    ASSERT_TRUE(back);
    // Each of the two bad bytes turns into its own U+FFFD, written EF BF BD. The parse above
    // succeeds only because the output is valid UTF-8 again.
    EXPECT_EQ(json::string(*back, "a"), "x\xEF\xBF\xBD\xEF\xBF\xBDy");
}

TEST(Json, TypedReadsFallBackOnWrongKinds) {
    auto obj = *json::parse(R"({"i":7,"f":3.9,"neg":-3.9,"big":1e20,"small":-1e20,
        "huge":18446744073709551615,"s":"5","b":true,"n":null,"o":{}})");
    EXPECT_EQ(json::integer(obj, "i"), 7);
    EXPECT_EQ(json::integer(obj, "f"), 3);
    // Fractions are cut toward zero, so -3.9 gives -3 and not -4.
    EXPECT_EQ(json::integer(obj, "neg"), -3);
    EXPECT_EQ(json::integer(obj, "big"), INT_MAX);
    EXPECT_EQ(json::integer(obj, "small"), INT_MIN);
    // The largest unsigned 64-bit value is clamped; a plain conversion to int could wrap it to -1.
    EXPECT_EQ(json::integer(obj, "huge"), INT_MAX);
    // Text is not converted, even when it holds digits; numberOrText is the reader that accepts
    // both.
    EXPECT_EQ(json::integer(obj, "s", -1), -1);
    EXPECT_EQ(json::integer(obj, "missing", -2), -2);
    EXPECT_DOUBLE_EQ(json::number(obj, "f"), 3.9);
    EXPECT_DOUBLE_EQ(json::number(obj, "b", 0.5), 0.5);
    EXPECT_TRUE(json::boolean(obj, "b"));
    EXPECT_TRUE(json::boolean(obj, "i", true)) << "a number is not a boolean";
    EXPECT_EQ(json::string(obj, "s"), "5");
    EXPECT_EQ(json::string(obj, "i", "fb"), "fb");
    // A member that is present but null counts as the wrong kind and yields the fallback.
    EXPECT_EQ(json::string(obj, "n", "fb"), "fb");
    EXPECT_NE(json::member(obj, "o"), nullptr);
    EXPECT_EQ(json::member(obj, "missing"), nullptr);

    // Reads on something that is not an object.
    for (const Json& notObject : {Json::array({1}), Json(3), Json(), Json("i")}) {
        // Arrays, numbers, null and strings simply have no members, so callers need not check the
        // kind first.
        EXPECT_EQ(json::member(notObject, "i"), nullptr);
        EXPECT_EQ(json::integer(notObject, "i", 9), 9);
        EXPECT_EQ(json::string(notObject, "i", "x"), "x");
    }
}

TEST(Json, IdsThatAreNumbersOrTextBecomeDecimalText) {
    auto row = *json::parse(R"([40006, "710001", 40006.0, -5, 1.5, true, null, 12345678901])");
    EXPECT_EQ(json::numberOrText(row[0]), "40006");
    EXPECT_EQ(json::numberOrText(row[1]), "710001");
    // A whole number written as a float loses its ".0", so both spellings give the same id.
    EXPECT_EQ(json::numberOrText(row[2]), "40006");
    EXPECT_EQ(json::numberOrText(row[3]), "-5");
    EXPECT_EQ(json::numberOrText(row[4]), "1.5");
    EXPECT_EQ(json::numberOrText(row[5], "none"), "none");
    EXPECT_EQ(json::numberOrText(row[6], "none"), "none");
    // Larger than a 32-bit int, so ids must not pass through integer(), which would clamp them.
    EXPECT_EQ(json::numberOrText(row[7]), "12345678901");
}

TEST(Md5, KnownVectors) {
    // The test suite of the MD5 definition.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : vectors) EXPECT_EQ(engine::md5Hex(input), digest) << input;
    // Bytes, not C strings: an embedded zero counts.
    EXPECT_NE(engine::md5Hex(std::string("a\0b", 3)), engine::md5Hex("a"));
    // The digest is 16 bytes, each written as two hex digits.
    EXPECT_EQ(engine::md5Hex(std::string("a\0b", 3)).size(), 32u);
}

}  // namespace
