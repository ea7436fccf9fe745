// Resource lookup over the roots in order, and whole-file operations on the writable directory.
#include "engine/platform/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace engine {
namespace {

// Must run before another library call can change errno, so callers log first and close
// afterwards.
std::string errnoText() { return std::strerror(errno); }

// Both slashes count on every platform, so a name is accepted or refused alike everywhere.
bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The name relative to a root, or nothing when the name is absolute or climbs with "..".
std::optional<std::string> relativeName(std::string_view resource) {
    if (resource.empty() || isSeparator(resource.front())) return std::nullopt;
    const std::string key = FileSystem::resourceKey(resource);
    std::string_view name = key;
    // Tested again because stripping can uncover an absolute path: "res//etc/x" passes the first
    // test and becomes "/etc/x".
    if (name.empty() || isSeparator(name.front())) return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // a drive letter
    size_t start = 0;
    // Checks the name part by part, so "a/../b" is refused while "a..b" passes. The last part ends
    // at name.size(), which puts start one past it and ends the loop.
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        if (name.substr(start, end - start) == "..") return std::nullopt;
        start = end + 1;
    }
    return key;
}

std::string joinPath(std::string_view dir, std::string_view name) {
    // Trailing separators are dropped so that "data/" and "a.png" give a single slash between
    // them. The root "/" shrinks to nothing and gets its slash back below.
    std::string out(dir);
    while (!out.empty() && isSeparator(out.back())) out.pop_back();
#ifdef _WIN32
    out += '\\';
#else
    out += '/';
#endif
    out += name;
    return out;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat() follows symbolic links, so a link to a file counts. A folder does not, and neither
    // does a path that cannot be examined.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

#ifndef _WIN32
// Syncs the folder that holds path, so that a rename in it survives a power cut.
bool syncParentDir(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as "save.dat" has no parent part and lies in the current folder.
    if (parent.empty()) parent = ".";
    int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
#endif

}  // namespace

FileSystem& FileSystem::instance() {
    static FileSystem fs;
    return fs;
}

void FileSystem::setUp(FileSystemSetup setup) {
    _setup = std::move(setup);
    _roots = _setup.resourceRoots;
    // Forgets any earlier choice, including one made with setWritableDir(), so the next
    // writableDir() works it out from the new set-up.
    _writable.clear();
}

std::string FileSystem::resourceKey(std::string_view name) {
    while (name.starts_with("./") || name.starts_with(".\\")) name.remove_prefix(2);
    // Taken off once, after all leading "./": "././res/ui/a.png" becomes "ui/a.png", but
    // "res/res/a.png" becomes "res/a.png".
    if (name.starts_with("res/") || name.starts_with("res\\")) name.remove_prefix(4);
    return std::string(name);
}

void FileSystem::resetResourceRoots() { _roots = _setup.resourceRoots; }

void FileSystem::setResourceRoots(std::vector<std::string> roots) { _roots = std::move(roots); }

void FileSystem::addResourceRootFront(std::string root) {
    // The front root is searched first, so its files hide those of the same name in the other
    // roots.
    _roots.insert(_roots.begin(), std::move(root));
}

std::string FileSystem::fullPath(std::string_view resource) const {
    std::optional<std::string> rel = relativeName(resource);
    if (!rel) {
        log("[FileSystem] refused resource name", resource);
        return {};
    }
    // The first match wins. Finding nothing is not logged here, because resourceExists() asks
    // through this method and a miss is an ordinary answer there.
    for (const std::string& root : _roots) {
        std::string path = joinPath(root, *rel);
        if (isRegularFile(path)) return path;
    }
    return {};
}

std::optional<std::string> FileSystem::readResource(std::string_view resource) const {
    // Tested here as well as in fullPath(), so that a refused name gives one log line instead of a
    // refusal followed by "not found".
    if (!relativeName(resource)) {
        log("[FileSystem] refused resource name", resource);
        return std::nullopt;
    }
    std::string path = fullPath(resource);
    if (path.empty()) {
        log("[FileSystem] resource not found", resource);
        return std::nullopt;
    }
    return readFile(path);
}

void FileSystem::setWritableDir(std::string dir) {
    _writable = std::move(dir);
    // An empty name creates nothing; it only makes the next writableDir() search again.
    if (_writable.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(_writable, ec);
    // An existing folder is no error. After a real failure _writable stays set, and later writes
    // there fail with their own log lines.
    if (ec) log("[FileSystem] cannot create the writable directory", _writable, ec.message());
}

const std::string& FileSystem::writableDir() {
    // The reference is to the member itself, so a later setWritableDir() or setUp() changes what
    // the caller sees.
    if (!_writable.empty()) return _writable;
    std::string dir = _setup.writableDir;
    // The application name alone decides: with only an organisation set, the current folder is
    // used.
    if (dir.empty() && _setup.application.empty()) {
        log("[FileSystem] no preference folder named, writing to the current folder");
        dir = ".";
    } else if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath(_setup.organisation.c_str(), _setup.application.c_str())) {
            dir = pref;
            // The string belongs to the caller and has been copied into dir. SDL ends it with a
            // separator, which the loop below trims.
            SDL_free(pref);
        } else {
            log("[FileSystem] no preference folder, writing to the current folder", SDL_GetError());
            dir = ".";
        }
    }
    while (dir.size() > 1 && isSeparator(dir.back())) dir.pop_back();
    // Stores the folder and creates it. dir is never empty at this point, as the trimming leaves
    // at least one character, so the search is not repeated on the next call.
    setWritableDir(std::move(dir));
    return _writable;
}

std::string FileSystem::writablePath(std::string_view fileName) {
    return joinPath(writableDir(), fileName);
}

// True for folders too, unlike the test that resource lookup uses.
bool FileSystem::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> FileSystem::readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        log("[FileSystem] cannot open", path, errnoText());
        return std::nullopt;
    }
    std::string data;
    // Read piece by piece, with no need to know the length first: 150000 bytes arrive as 65536,
    // 65536 and 18928.
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    // fread() returns 0 at the end of the file and on an error alike; only ferror() tells them
    // apart, and it must be asked before the file is closed. A partly read file is thrown away.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        log("[FileSystem] cannot read", path);
        return std::nullopt;
    }
    return data;
}

// The target is emptied on opening, so a failure can leave it short. To keep the old content until
// the new is complete, write under another name and then call renameReplace().
bool FileSystem::writeFile(const std::string& path, std::string_view data, bool durable) {
#ifdef _WIN32
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        log("[FileSystem] cannot create", path, errnoText());
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
    // fflush() has handed the buffered bytes to the system by now; _commit() then sends them to
    // the disk, so the order matters.
    if (ok && durable) ok = _commit(_fileno(f)) == 0;
    // fclose() stands first in the condition so that it runs even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) log("[FileSystem] cannot write", path, errnoText());
    return ok;
#else
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("[FileSystem] cannot create", path, errnoText());
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    // write() may take only part of the data: if 4 of 10 bytes go out, p moves on by 4 and 6 are
    // left. A call interrupted by a signal is repeated.
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            log("[FileSystem] cannot write", path, errnoText());
            ::close(fd);
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (durable && ::fsync(fd) != 0) {
        log("[FileSystem] cannot flush", path, errnoText());
        ::close(fd);
        return false;
    }
    // close() reports late write errors of some file systems (NFS, quotas).
    if (::close(fd) != 0) {
        log("[FileSystem] cannot write", path, errnoText());
        return false;
    }
    return true;
#endif
}

bool FileSystem::renameReplace(const std::string& from, const std::string& to, bool durable) {
#ifdef _WIN32
    DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
    if (!MoveFileExA(from.c_str(), to.c_str(), flags)) {
        log("[FileSystem] cannot rename", from, to, static_cast<int>(GetLastError()));
        return false;
    }
    return true;
#else
    // On POSIX this swaps the name in one step, so readers see the old file or the new one. Both
    // paths must be on the same file system.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        log("[FileSystem] cannot rename", from, to, errnoText());
        return false;
    }
    // The new name is in place; a failed folder sync only weakens durability, so it is
    // reported but the replacement stands.
    if (durable && !syncParentDir(to)) log("[FileSystem] cannot flush the folder of", to);
    return true;
#endif
}

bool FileSystem::removeFile(const std::string& path) {
    // A file that is already gone counts as a failure and is logged.
    if (std::remove(path.c_str()) != 0) {
        log("[FileSystem] cannot remove", path, errnoText());
        return false;
    }
    return true;
}

}  // namespace engine
