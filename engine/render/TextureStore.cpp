// Image cache; background reads run on one worker thread and finish on the main thread.
#include "engine/render/TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureStore& TextureStore::instance() {
    static TextureStore cache;
    return cache;
}

TextureStore::TextureStore() {
    // SDL_image sets its decoders up lazily; do it here, before any worker can race for it.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

namespace {
std::string key(std::string_view name) { return FileSystem::resourceKey(name); }
}  // namespace

RefPtr<Texture> TextureStore::find(std::string_view name) const {
    auto it = _textures.find(key(name));
    return it == _textures.end() ? nullptr : it->second;
}

RefPtr<Texture> TextureStore::load(std::string_view name) {
    std::string k = key(name);
    auto it = _textures.find(k);
    if (it != _textures.end()) return it->second;
    std::string path = FileSystem::instance().fullPath(name);
    RefPtr<Texture> t;
    if (path.empty()) {
        log("[Texture]: image not found", name);
        t = Texture::empty(std::string(name));
    } else {
        // Sizes only: a sheet's picture is decoded when it is first drawn, so that a start
        // does not wait for pictures its first frames never show.
        t = Texture::fromFile(std::string(name), path);
    }
    _textures.emplace(k, t);
    return t;
}

void TextureStore::loadAsync(std::string_view name, LoadCallback done) {
    Job job;
    job.key = key(name);
    job.name = std::string(name);
    job.done = std::move(done);
    if (!_textures.count(job.key)) {
        job.path = FileSystem::instance().fullPath(name);
        job.decode = Renderer::current() != nullptr;
    }
    const Application* app = Application::current();
    if (app && app->isHeadless()) {
        // Headless runs are stepped by hand: read now, so the callback comes at the next
        // drain, after those of earlier requests.
        waitForAsyncLoads();
        postCompletion(std::move(job));
        return;
    }
    _queue.push(std::move(job));
}

void TextureStore::postCompletion(Job&& job) {
    // Frees pixels that nobody took (the completion never ran, or the image was cached).
    std::shared_ptr<ImageData> image(new ImageData, [](ImageData* d) {
        if (d->surface) SDL_FreeSurface(d->surface);
        delete d;
    });
    if (!job.path.empty()) *image = readImage(job.path, job.decode);
    postToMain([this, job = std::move(job), image]() mutable {
        RefPtr<Texture> t = find(job.key);
        if (!t) {
            if (job.path.empty()) {
                // Not found at request time, or removed from the cache since.
                t = load(job.name);
            } else {
                t = Texture::fromImage(job.name, job.path, std::move(*image));
                _textures.emplace(job.key, t);
            }
        }
        if (job.done) job.done(t);
    });
}

void TextureStore::waitForAsyncLoads() { _queue.waitIdle(); }

void TextureStore::remove(std::string_view name) {
    auto it = _textures.find(key(name));
    if (it != _textures.end()) _textures.erase(it);
}

void TextureStore::clear() { _textures.clear(); }

}  // namespace engine
