// The cache of images by resource name, with synchronous and background loading.
//
// Contract:
// - Names are resource names ("res/image/bullet.png"), cached under their resource key (with
//   or without the leading "res/", the same image). Images stay cached for the run unless removed.
// - A missing or unreadable file gives one log line and an empty texture, cached under its
//   name like any other, so it is not tried (nor logged) again.
// - loadAsync: every request gets exactly one callback, also when the image is already
//   loaded or loading; callbacks run on the main thread from the main queue (between
//   frames), in the order of the requests. Decoding happens on one worker thread, except
//   under a headless Application, where the request reads the image at once so that the
//   callback comes at the next frame. waitForAsyncLoads() blocks until every request made
//   so far has posted its completion.
// - load reads the image's size only; its pixels are decoded when a renderer first draws it.
//   Background loads decode on the worker while a renderer is current (the loading scene
//   pays for them before play); headless, only sizes are read.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WorkQueue.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureStore {
public:
    using LoadCallback = std::function<void(const RefPtr<Texture>&)>;

    static TextureStore& instance();

    // The image, loaded now when it is not cached yet.
    RefPtr<Texture> load(std::string_view name);
    // The cached image, or nullptr when it is not loaded.
    RefPtr<Texture> find(std::string_view name) const;
    void loadAsync(std::string_view name, LoadCallback done);
    void waitForAsyncLoads();

    // Forgets one image (its users keep it), or all of them.
    void remove(std::string_view name);
    void clear();

private:
    TextureStore();
    struct Job {
        std::string key, name;
        std::string path;  // empty when the image was cached (or not found) at request time
        bool decode = false;
        LoadCallback done;
    };
    // Reads the image (on the calling thread) and posts the completion to the main queue.
    void postCompletion(Job&& job);

    std::map<std::string, RefPtr<Texture>, std::less<>> _textures;
    // Last, so that its thread stops before the cache goes.
    WorkQueue<Job> _queue{[this](Job&& job) { postCompletion(std::move(job)); }};
};

}  // namespace engine
