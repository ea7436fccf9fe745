// Packaged resources and the writable directory.
//
// Resource names are relative paths ("res/ui/img/big/bg.png"), with an optional leading
// "res/" (and "./"): resourceKey() gives the one name a resource is known by, and every cache
// keys its entries with it. They are looked up in each resource root in order (a root is a
// folder that holds "ui/", "sound/" and so on); a name that is absolute or climbs out of its
// root with ".." is refused with a log line. The writable directory holds the save file;
// files there are named by the caller with plain file names.
//
// The engine knows no folder of its own: the application hands its roots and the name of its
// preference folder over with setUp() before the first use.
//
// Nothing here throws: failures come back as false, an empty optional or an empty string.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The application's file system set-up.
struct FileSystemSetup {
    // Resource roots, searched in order.
    std::vector<std::string> resourceRoots;
    // The writable directory. When empty: the platform's per-user preference folder for
    // `organisation` and `application`, or the current folder when they are empty too.
    std::string writableDir;
    std::string organisation;
    std::string application;
};

class FileSystem {
public:
    static FileSystem& instance();

    // The application's defaults; the roots and the writable directory go back to them.
    void setUp(FileSystemSetup setup);
    const FileSystemSetup& setup() const { return _setup; }

    // The name a resource is known by: without its leading "./" and "res/".
    static std::string resourceKey(std::string_view name);

    // Roots searched in order (the set-up's until changed).
    void setResourceRoots(std::vector<std::string> roots);
    // Back to the set-up's roots.
    void resetResourceRoots();
    void addResourceRootFront(std::string root);
    const std::vector<std::string>& resourceRoots() const { return _roots; }

    // Full path of the first root that holds the resource, or "" when none does.
    std::string fullPath(std::string_view resource) const;
    bool resourceExists(std::string_view resource) const { return !fullPath(resource).empty(); }
    // The whole file, or nothing (one log line) when it is missing or unreadable.
    std::optional<std::string> readResource(std::string_view resource) const;

    // The writable directory (created on first use): the set-up's, unless a test or flag sets
    // another. Setting "" goes back to the set-up's, found again on next use.
    void setWritableDir(std::string dir);
    const std::string& writableDir();
    // Path of a plain file name inside the writable directory.
    std::string writablePath(std::string_view fileName);

    // Operations on full paths.
    static bool exists(const std::string& path);
    static std::optional<std::string> readFile(const std::string& path);
    // Writes the whole file. With durable set, the data is flushed to the disk (fsync)
    // before it returns true.
    static bool writeFile(const std::string& path, std::string_view data, bool durable = false);
    // Replaces `to` by `from` in one step; with durable set, the folder is synced after.
    static bool renameReplace(const std::string& from, const std::string& to, bool durable = false);
    static bool removeFile(const std::string& path);

private:
    FileSystem() = default;
    FileSystemSetup _setup;
    std::vector<std::string> _roots;
    std::string _writable;
};

}  // namespace engine
