// The lock file: flock() on POSIX systems, LockFileEx() on Windows, polled until the wait ends.
#include "engine/platform/FileLock.h"

#include <chrono>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

enum class Try { Held, Busy, Unusable };

// Calls tryLock() until it holds, fails for good, or the wait is over.
template <typename F>
FileLock::State pollFor(double waitSeconds, F tryLock) {
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(waitSeconds > 0 ? waitSeconds : 0));
    for (;;) {
        switch (tryLock()) {
            case Try::Held: return FileLock::State::Locked;
            case Try::Unusable: return FileLock::State::NoLockFile;
            case Try::Busy: break;
        }
        if (std::chrono::steady_clock::now() >= end) return FileLock::State::Busy;
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace

#ifdef _WIN32

FileLock::FileLock(const std::string& path, double waitSeconds) {
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        h = CreateFileA(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    _handle = h;
    _state = pollFor(waitSeconds, [h] {
        OVERLAPPED at{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return Try::Held;
        return GetLastError() == ERROR_LOCK_VIOLATION ? Try::Busy : Try::Unusable;
    });
}

FileLock::~FileLock() {
    if (!_handle) return;
    if (_state == State::Locked) {
        OVERLAPPED at{};
        UnlockFileEx(_handle, 0, 1, 0, &at);
    }
    CloseHandle(_handle);
}

#else

FileLock::FileLock(const std::string& path, double waitSeconds) {
    // flock() needs no write access, so a read-only descriptor (a read-only file, another
    // user's file, a folder) locks the same file for everyone.
    _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) _fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (_fd < 0) return;
    int fd = _fd;
    _state = pollFor(waitSeconds, [fd] {
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return Try::Busy;
            if (errno != EINTR) return Try::Unusable;
        }
        return Try::Held;
    });
}

FileLock::~FileLock() {
    // Closing the descriptor lets the lock go.
    if (_fd >= 0) ::close(_fd);
}

#endif

}  // namespace engine
