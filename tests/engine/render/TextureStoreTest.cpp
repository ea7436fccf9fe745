// The image cache: missing files, background loads that call back once per request, in
// request order, on the main queue, sizes read from a header alone, and pictures that declare
// a size over the limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "render_test_util.h"

using namespace engine;

namespace {

class TextureStoreTest : public render_test::RenderTest {
protected:
    TextureStore& cache = TextureStore::instance();
};

TEST_F(TextureStoreTest, SizesAreKnownWithoutARendererAndResPrefixIsOptional) {
    putPng("ui/num/loading_number.png", 230, 32, {});
    RefPtr<Texture> t = cache.load("res/ui/num/loading_number.png");
    EXPECT_EQ(t->size(), Size(230, 32));
    EXPECT_FALSE(t->isEmpty());
    EXPECT_EQ(cache.load("ui/num/loading_number.png"), t);
    EXPECT_EQ(cache.find("res/ui/num/loading_number.png"), t);
}

TEST_F(TextureStoreTest, MissingOrCorruptFileLogsOnceAndGivesAnEmptyTexture) {
    root.put("image/corrupt.png", "this is no picture");
    for (const char* name : {"res/image/none.png", "res/image/corrupt.png"}) {
        LogCapture logs;
        RefPtr<Texture> t = cache.load(name);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isEmpty()) << name;
        EXPECT_EQ(cache.load(name), t);
        EXPECT_EQ(logs.lines().size(), 1u) << name;
    }
}

TEST_F(TextureStoreTest, AsyncCallbacksOncePerRequestInOrderOnTheMainQueue) {
    putPng("image/a.png", 4, 4, {});
    putPng("image/b.png", 8, 2, {});
    RefPtr<Texture> b = cache.load("res/image/b.png");  // already loaded before the requests

    std::vector<std::string> order;
    std::vector<RefPtr<Texture>> got;
    auto record = [&](const char* tag) {
        return [&, tag](const RefPtr<Texture>& t) {
            order.push_back(tag);
            got.push_back(t);
        };
    };
    LogCapture logs;
    cache.loadAsync("res/image/a.png", record("a1"));
    cache.loadAsync("res/image/b.png", record("b"));
    cache.loadAsync("res/image/missing.png", record("missing"));
    cache.loadAsync("res/image/a.png", record("a2"));  // while the first is still pending
    cache.waitForAsyncLoads();
    EXPECT_TRUE(order.empty());  // nothing runs before the main queue is drained

    drainMainQueue();
    ASSERT_EQ(order, (std::vector<std::string>{"a1", "b", "missing", "a2"}));
    EXPECT_EQ(got[0]->size(), Size(4, 4));
    EXPECT_EQ(got[1], b);
    EXPECT_TRUE(got[2]->isEmpty());
    EXPECT_EQ(got[3], got[0]);
    EXPECT_EQ(cache.find("res/image/a.png"), got[0]);
    EXPECT_EQ(logs.count("missing.png"), 1);

    // Requests for images loaded by now still call back, and only once.
    cache.loadAsync("res/image/a.png", record("a3"));
    cache.waitForAsyncLoads();
    EXPECT_EQ(drainMainQueue(), 1);
    EXPECT_EQ(drainMainQueue(), 0);
    EXPECT_EQ(order.back(), "a3");
    EXPECT_EQ(order.size(), 5u);
}

// A sheet's picture loaded while a window draws is decoded at its first draw, not when it is
// loaded: pictures the first frames never show cost a start nothing but their size.
TEST_F(TextureStoreTest, LoadWithARendererDecodesAtTheFirstDraw) {
    putPng("image/late.png", 8, 4, {{"", 0, 0, 8, 4, {10, 20, 30, 255}}});
    auto r = createRenderer(nullptr, 64, 64);
    ASSERT_TRUE(r);
    Renderer::setCurrent(r.get());
    RefPtr<Texture> t = cache.load("res/image/late.png");
    Renderer::setCurrent(nullptr);
    EXPECT_EQ(t->size(), Size(8, 4));
    // The file goes bad after the load: the first draw is what reads its pixels.
    root.put("image/late.png", "no longer a picture");
    LogCapture logs;
    EXPECT_EQ(t->bind(*r), nullptr);
    EXPECT_EQ(logs.count("late.png"), 1);
    EXPECT_TRUE(t->isEmpty());
}

TEST_F(TextureStoreTest, AsyncLoadWithARendererDecodesAndUploads) {
    putPng("image/c.png", 6, 3, {{"", 0, 0, 6, 3, {10, 20, 30, 255}}});
    auto r = createRenderer(nullptr, 64, 64);
    ASSERT_TRUE(r);
    Renderer::setCurrent(r.get());
    RefPtr<Texture> got;
    cache.loadAsync("res/image/c.png", [&](const RefPtr<Texture>& t) { got = t; });
    cache.waitForAsyncLoads();
    drainMainQueue();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->size(), Size(6, 3));
    EXPECT_NE(got->bind(*r), nullptr);
}

}  // namespace

namespace {

std::string bigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string pngChunk(const std::string& type, const std::string& data) {
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + type + data +
           bigEndian32(crc32(type + data));
}

// A well-formed PNG of a hundred-odd bytes that declares w x h pixels: one gray row of zlib
// data follows, which a decoder only finds short after it has made room for all of them.
std::string hugePng(std::uint32_t w, std::uint32_t h) {
    std::string ihdr = bigEndian32(w) + bigEndian32(h) + std::string("\x08\x00\x00\x00\x00", 5);
    const std::string idat("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) +
           pngChunk("IEND", "");
}

// The start of a JPEG whose frame header declares w x h pixels (after an APP0 segment).
std::string hugeJpeg(std::uint16_t w, std::uint16_t h) {
    std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    s += std::string("\xFF\xC0\x00\x0B\x08", 5);
    s += {static_cast<char>(h >> 8), static_cast<char>(h), static_cast<char>(w >> 8),
          static_cast<char>(w)};
    s += std::string("\x01\x01\x11\x00\xFF\xD9", 6);
    return s;
}

// hugeJpeg with `metadata` bytes of APP1 segments between its APP0 and its frame header.
std::string jpegWithMetadata(std::uint16_t w, std::uint16_t h, size_t metadata) {
    std::string s = hugeJpeg(w, h);
    std::string segments;
    while (metadata > 0) {
        const size_t payload = std::min<size_t>(metadata, 65533);
        const auto length = static_cast<std::uint16_t>(payload + 2);
        segments += std::string("\xFF\xE1", 2);
        segments += {static_cast<char>(length >> 8), static_cast<char>(length)};
        segments += std::string(payload, 'x');
        metadata -= payload;
    }
    return s.insert(20, segments);
}

// The bytes this thread has read from files so far, or -1 where the system does not say.
long long threadBytesRead() {
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

}  // namespace

// For its size alone a picture's header is read, not the whole file; a JPEG's frame header
// behind large metadata is still found.
TEST_F(TextureStoreTest, TheSizeIsReadFromTheHeaderWithoutTheWholeFile) {
    const size_t padding = 16u << 20;
    struct Case {
        const char* name;
        std::string content;
        int width;  // 0: refused as over the limit
        bool headerOnly;
    };
    const Case cases[] = {
        {"png", hugePng(4096, 4096) + std::string(padding, '\0'), 4096, true},
        {"jpeg", jpegWithMetadata(640, 480, 10000) + std::string(padding, '\0'), 640, true},
        {"jpeg frame behind 120 KB", jpegWithMetadata(640, 480, 120000), 640, false},
        {"jpeg over the limit behind 120 KB", jpegWithMetadata(60000, 60000, 120000), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = root.put("image/big.jpg", c.content);
        const long long before = threadBytesRead();
        ImageData d = readImage(path, false);
        const long long read = threadBytesRead() - before;
        EXPECT_EQ(d.ok, c.width != 0) << d.error;
        if (c.width) {
            EXPECT_EQ(d.width, c.width);
        } else {
            EXPECT_NE(d.error.find("over the limit"), std::string::npos) << d.error;
        }
        if (c.headerOnly && before >= 0) {
            EXPECT_LT(read, 1 << 20);
        }
    }
}

TEST_F(TextureStoreTest, PicturesDeclaringTooManyPixelsAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"png 60000 x 60000", hugePng(60000, 60000)},
        {"png wider than the side limit", hugePng(kMaxImageSide + 1, 1)},
        {"png over the pixel limit", hugePng(4097, 4096)},
        {"jpeg 60000 x 60000", hugeJpeg(60000, 60000)},
    };
    auto r = createRenderer(nullptr, 64, 64);
    ASSERT_TRUE(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = root.put("image/huge.png", c.content);
        for (bool decode : {false, true}) {
            ImageData d = readImage(path, decode);
            EXPECT_FALSE(d.ok);
            EXPECT_EQ(d.surface, nullptr);
            EXPECT_NE(d.error.find("over the limit"), std::string::npos) << d.error;
        }
        // Headless, with the size only, and in the background with a renderer current.
        LogCapture logs;
        EXPECT_TRUE(cache.load("res/image/huge.png")->isEmpty());
        cache.remove("res/image/huge.png");
        Renderer::setCurrent(r.get());
        RefPtr<Texture> got;
        cache.loadAsync("res/image/huge.png", [&](const RefPtr<Texture>& t) { got = t; });
        cache.waitForAsyncLoads();
        drainMainQueue();
        Renderer::setCurrent(nullptr);
        cache.remove("res/image/huge.png");
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->isEmpty());
        EXPECT_EQ(logs.count("over the limit"), 2);
    }
    // A picture whose file grows past the limit after its size was read is refused at its
    // first draw.
    putPng("image/grows.png", 4, 4, {});
    RefPtr<Texture> t = cache.load("res/image/grows.png");
    ASSERT_EQ(t->size(), Size(4, 4));
    root.put("image/grows.png", hugePng(60000, 60000));
    LogCapture logs;
    EXPECT_EQ(t->bind(*r), nullptr);
    EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(logs.count("over the limit"), 1);
    // At the limit a header is taken; pixels come only from a file that holds them.
    root.put("image/edge.png", hugePng(4096, 4096));
    ImageData edge = readImage(root.file("image/edge.png"), false);
    EXPECT_TRUE(edge.ok);
    EXPECT_EQ(edge.width, 4096);
}
