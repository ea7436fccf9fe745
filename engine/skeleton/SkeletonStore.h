// The cache of loaded armature files, by file and by armature name, with loading at once and
// in the background. The file format is described in ArmatureData.h.
//
// Contract:
// - File names are resource names ("res/effect/Kill/Kill.ExportJson"), cached under their
//   resource key (with or without the leading "res/", the same file). Loading a file registers the
//   sprite sheets it names (each "NAME" as "NAME.plist" with "NAME.png" in the file's folder) with
//   the frame cache, also when the file was cached already (a sheet still registered is left as it
//   is).
// - addFile reads and parses now; true when the file's armature is in the cache afterwards.
//   A missing or malformed file gives one log line and false.
// - addFileAsync reads and parses on a worker thread; the progress callback runs on the main
//   thread from the main queue (between frames), possibly several times with values below 1,
//   and exactly once with 1 when the file is done: loaded, already cached, missing or
//   malformed (the last two with one log line), so a loading chain always goes on.
//   Requests complete in the order they were made. waitForAsyncLoads() blocks until every
//   request made so far has posted its completion (the next drain of the main queue
//   delivers it).
// - removeFile forgets a file and its armature; armatures already created keep the shared
//   data and go on playing. A background load of the file still under way puts it back.
// - Armature names are global: a later file with the same armature name wins.
// - Main thread only, except for the worker the cache runs itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WorkQueue.h"
#include "engine/skeleton/ArmatureData.h"

namespace engine {

class SkeletonStore {
public:
    using Progress = std::function<void(float progress)>;

    static SkeletonStore& instance();

    bool addFile(std::string_view file);
    void addFileAsync(std::string_view file, Progress progress);
    void waitForAsyncLoads();
    void removeFile(std::string_view file);
    bool hasFile(std::string_view file) const;
    void clear();

    // The armature of that name, or nullptr when no cached file holds it.
    std::shared_ptr<const ArmatureData> armature(std::string_view name) const;

private:
    SkeletonStore() = default;
    struct Job {
        std::string key;
        std::string path;  // full path, found on the main thread
        Progress progress;
    };
    // Reads and parses the job's file (on the worker) and posts its completion.
    void run(Job&& job);
    void insert(const std::string& key, std::shared_ptr<const ArmatureData> data);
    // Registers the file's sheets, reporting each one done to `progress` when given.
    void registerSheets(const std::string& key, const ArmatureData& data, const Progress& progress);

    std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> _files;
    std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> _byName;
    // Last, so that its thread stops before the caches go.
    WorkQueue<Job> _queue{[this](Job&& job) { run(std::move(job)); }};
};

}  // namespace engine
