// Armature file cache: parsing on one worker thread, everything else on the main thread.
#include "engine/skeleton/SkeletonStore.h"

#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/FrameCache.h"

namespace engine {

namespace {

// Files above this size are refused rather than read into memory.
constexpr std::streamoff kMaxFileBytes = 64 << 20;

// Silent read for the worker thread: the log is main-thread only.
bool readWhole(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes) {
        error = "cannot read (or too large)";
        return false;
    }
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(out.data(), size)) {
        error = "cannot read";
        return false;
    }
    return true;
}

std::string key(std::string_view file) { return FileSystem::resourceKey(file); }

std::string folderOf(const std::string& key) {
    size_t slash = key.rfind('/');
    return slash == std::string::npos ? std::string() : key.substr(0, slash + 1);
}

}  // namespace

SkeletonStore& SkeletonStore::instance() {
    static SkeletonStore cache;
    return cache;
}

bool SkeletonStore::addFile(std::string_view file) {
    const std::string k = key(file);
    if (auto it = _files.find(k); it != _files.end()) {
        std::shared_ptr<const ArmatureData> data = it->second;
        registerSheets(k, *data, nullptr);
        return true;
    }
    std::optional<std::string> text = FileSystem::instance().readResource(file);
    if (!text) return false;
    std::shared_ptr<const ArmatureData> data = parseArmatureFile(*text, file);
    if (!data) return false;
    insert(k, data);
    registerSheets(k, *data, nullptr);
    return true;
}

void SkeletonStore::addFileAsync(std::string_view file, Progress progress) {
    Job job;
    job.key = key(file);
    job.progress = std::move(progress);
    // A cached or missing file needs no worker, but still completes through the queue, in
    // order with the requests before it.
    if (_files.find(job.key) == _files.end()) {
        job.path = FileSystem::instance().fullPath(file);
        if (job.path.empty()) log("[Armature] file not found", file);
    }
    _queue.push(std::move(job));
    // Headless runs are stepped by hand, faster than the wall clock: read the file now, so its
    // completion comes at the next drain, in order with the requests before it.
    const Application* app = Application::current();
    if (app && app->isHeadless()) waitForAsyncLoads();
}

void SkeletonStore::run(Job&& job) {
    std::shared_ptr<const ArmatureData> data;
    std::string error;
    if (!job.path.empty()) {
        std::string text;
        if (readWhole(job.path, text, error)) data = parseArmatureFile(text, job.key, &error);
    }
    postToMain([this, job = std::move(job), data = std::move(data), error = std::move(error)]() {
        if (!error.empty()) log("[Armature] malformed file", job.key, error);
        std::shared_ptr<const ArmatureData> loaded = data;
        if (loaded) {
            insert(job.key, loaded);
        } else if (auto it = _files.find(job.key); it != _files.end()) {
            loaded = it->second;  // was cached when requested
        }
        if (loaded) registerSheets(job.key, *loaded, job.progress);
        if (job.progress) job.progress(1.0f);
    });
}

void SkeletonStore::waitForAsyncLoads() { _queue.waitIdle(); }

void SkeletonStore::insert(const std::string& k, std::shared_ptr<const ArmatureData> data) {
    // The file's previous armature (a reload) gives way under its name too.
    if (auto old = _files.find(k); old != _files.end()) {
        auto named = _byName.find(old->second->name);
        if (named != _byName.end() && named->second == old->second) _byName.erase(named);
    }
    _byName[data->name] = data;
    _files[k] = std::move(data);
}

void SkeletonStore::registerSheets(const std::string& k, const ArmatureData& data,
                                   const Progress& progress) {
    const std::string folder = folderOf(k);
    const size_t count = data.sheets.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string base = folder + data.sheets[i];
        FrameCache::instance().addSheet(base + ".plist", base + ".png");
        if (progress) progress(static_cast<float>(i + 1) / static_cast<float>(count + 1));
    }
}

void SkeletonStore::removeFile(std::string_view file) {
    auto it = _files.find(key(file));
    if (it == _files.end()) return;
    auto named = _byName.find(it->second->name);
    if (named != _byName.end() && named->second == it->second) _byName.erase(named);
    _files.erase(it);
}

bool SkeletonStore::hasFile(std::string_view file) const {
    return _files.find(key(file)) != _files.end();
}

void SkeletonStore::clear() {
    _files.clear();
    _byName.clear();
}

std::shared_ptr<const ArmatureData> SkeletonStore::armature(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

}  // namespace engine
