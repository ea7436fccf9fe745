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

// Calls tryLock() until it holds or the wait is over.
template <typename F>
bool pollFor(double waitSeconds, F tryLock) {
    // A zero or negative wait becomes zero. The steady clock keeps the deadline right when the
    // system time is changed.
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(waitSeconds > 0 ? waitSeconds : 0));
    // The try comes before the deadline test, so even a zero wait tries once. A wait of 12 ms
    // tries at about 0, 5, 10 and 15 ms, then gives up.
    while (!tryLock()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

}  // namespace

#ifdef _WIN32

FileLock::FileLock(const std::string& path, double waitSeconds) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    // Kept even if the lock is not had, so that the destructor closes it.
    _handle = h;
    // The lock covers one byte at offset 0, which may lie past the end of an empty file. The
    // destructor must unlock the same range.
    _locked = pollFor(waitSeconds, [h] {
        OVERLAPPED at{};
        return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) !=
               0;
    });
}

FileLock::~FileLock() {
    if (!_handle) return;
    if (_locked) {
        OVERLAPPED at{};
        UnlockFileEx(_handle, 0, 1, 0, &at);
    }
    CloseHandle(_handle);
}

#else

FileLock::FileLock(const std::string& path, double waitSeconds) {
    // O_CLOEXEC keeps the descriptor out of programs started by this process; an inherited copy
    // would hold the lock after this object is gone.
    _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) return;
    int fd = _fd;
    _locked = pollFor(waitSeconds, [fd] {
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A signal only interrupts the call, so it is repeated at once. Other errors, such as
            // a lock held elsewhere, go back to pollFor() as a failed try.
            if (errno != EINTR) return false;
        }
        return true;
    });
}

FileLock::~FileLock() {
    // Closing the descriptor lets the lock go.
    if (_fd >= 0) ::close(_fd);
}

#endif

}  // namespace engine
