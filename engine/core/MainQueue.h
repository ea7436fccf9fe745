// Completions posted for the main thread (image loads, skeletal-file progress, HTTP answers).
//
// Contract: post() may be called from any thread; the callbacks run on the main thread, one at
// a time and in the order they were posted, when the application drains the queue once per
// frame (after input, before the scheduler). A callback posted while draining runs in the next
// drain. Each callback runs inside the error boundary.
#pragma once

#include <functional>

namespace engine {

void postToMain(std::function<void()> fn);
// Runs what was posted before this call; returns how many ran.
int drainMainQueue();
// Drops what was posted and has not run yet, without running it (application reset).
void discardMainQueue();

}  // namespace engine
