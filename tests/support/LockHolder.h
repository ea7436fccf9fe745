// Another process holding a lock file, for tests and benchmarks of what a second game on the
// same folder does.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/platform/FileLock.h"

namespace test_support {

// Another process (forked) that holds the lock at lockPath until release() or its end.
class LockHolder {
public:
    explicit LockHolder(const std::string& lockPath) {
        int ready[2], go[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(go) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        _pid = ::fork();
        if (_pid == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            engine::FileLock lock(lockPath, 0);
            char c = lock.locked() ? 'y' : 'n';
            if (::write(ready[1], &c, 1) == 1) {
                // Until the parent closes its end.
                while (::read(go[0], &c, 1) > 0) {
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        _release = go[1];
        char c = 0;
        _holding = _pid > 0 && ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // The other process had the lock (until release()).
    bool holding() const { return _holding; }
    // Lets the lock go: the other process ends.
    void release() {
        if (_release >= 0) ::close(_release);
        _release = -1;
        if (_pid > 0) ::waitpid(_pid, nullptr, 0);
        _pid = -1;
        _holding = false;
    }

private:
    pid_t _pid = -1;
    int _release = -1;
    bool _holding = false;
};

}  // namespace test_support
