// Log lines built in a thread's kept buffers, also once those buffers are gone: a line logged
// by a destructor that runs at thread exit (or, on the main thread, at program exit) after them.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Made on its thread before the first line is logged there, so it is destroyed after the
// log's kept buffers are.
struct LogsWhenDestroyed {
    ~LogsWhenDestroyed() { log("[LogTest]", "logged at thread exit, after the kept buffers went"); }
    void touch() {}
};

TEST(Log, ALineLoggedAtThreadExitArrivesWhole) {
    LogCapture logs;
    std::thread([] {
        thread_local LogsWhenDestroyed last;
        last.touch();
        // Longer than a string keeps without the heap, so the kept buffer owns memory.
        log("[LogTest]", "a line long enough to be kept on the heap by its thread's buffer");
    }).join();
    EXPECT_EQ(logs.count("[LogTest]\tlogged at thread exit, after the kept buffers went"), 1);
    EXPECT_EQ(logs.count("[LogTest]\ta line long enough"), 1);
}

}  // namespace
}  // namespace engine
