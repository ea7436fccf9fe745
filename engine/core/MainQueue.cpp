// A mutex-guarded queue: the only place where another thread hands work to the main thread.
#include "engine/core/MainQueue.h"

#include <mutex>
#include <vector>

#include "engine/core/ErrorBoundary.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
}  // namespace

void postToMain(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pending.push_back(std::move(fn));
}

int drainMainQueue() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        batch.swap(g_pending);
    }
    // Each completion runs inside the error boundary, so one failure does not drop the rest.
    for (auto& fn : batch) protect([&] { fn(); });
    return static_cast<int>(batch.size());
}

void discardMainQueue() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        dropped.swap(g_pending);
    }
    // Destroyed outside the lock: a capture's destructor may post again.
}

}  // namespace engine
