// An exclusive lock between processes, held on a lock file while the object lives.
//
// The lock file is made when missing and never removed (removing it would let a second
// process lock a new file while a first still holds the old one). The lock is advisory: it
// keeps out only the processes that take it too. Nothing here throws or logs.
#pragma once

#include <string>

namespace engine {

class FileLock {
public:
    // Takes the lock on the file at `path`, waiting at most `waitSeconds` for another holder
    // to let it go. locked() says whether it was had.
    FileLock(const std::string& path, double waitSeconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return _locked; }

private:
    bool _locked = false;
#ifdef _WIN32
    void* _handle = nullptr;
#else
    int _fd = -1;
#endif
};

}  // namespace engine
