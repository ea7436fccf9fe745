// An exclusive lock between processes, held on a lock file while the object lives.
//
// The lock file is made when missing and never removed (removing it would let a second
// process lock a new file while a first still holds the old one). The lock is advisory: it
// keeps out only the processes that take it too. A lock file that cannot be opened for
// writing (read-only, another user's, a folder) is locked through a read-only descriptor,
// which excludes the others just as well. Nothing here throws or logs.
#pragma once

#include <string>

namespace engine {

class FileLock {
public:
    enum class State {
        Locked,      // held by this object
        Busy,        // another holder kept it for the whole wait
        NoLockFile,  // no lock file could be opened or locked at that path
    };

    // Takes the lock on the file at `path`, waiting at most `waitSeconds` for another holder
    // to let it go; 0 tries once without waiting.
    FileLock(const std::string& path, double waitSeconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return _state; }
    bool locked() const { return _state == State::Locked; }

private:
    State _state = State::NoLockFile;
#ifdef _WIN32
    void* _handle = nullptr;
#else
    int _fd = -1;
#endif
};

}  // namespace engine
