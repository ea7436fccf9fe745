// The image cache: missing files, and background loads that call back once per request, in
// request order, on the main queue.
#include <gtest/gtest.h>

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
