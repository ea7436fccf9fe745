// The player record's file "data.dat": "=QP=" followed by the JSON object {"h": digest,
// "s": record text}, where the digest is the MD5 (lowercase hex) of s followed by the key
// text. A file without the prefix is read as the record's plain JSON.
//
// Writing goes through "tmpdata.dat" beside it, flushed to the disk, which then replaces
// "data.dat" in one step (the folder is flushed too); a failed write removes the temporary
// file. Reading and writing hold an exclusive lock on "data.dat.lock" beside them, so two game
// processes on one folder never write the temporary file at once. Neither waits for the lock
// longer than its caller asks: a save that finds it held by another process writes nothing and
// says Busy, for the caller to try again. Where no lock file can be used at all (a link to nowhere,
// no inodes left), reading and writing go on without it (one log line per object): the
// player's progress matters more than the guard against a second game on the same folder.
//
// A file that exists but is refused (or cannot be read, or is larger than any record could
// be) is moved aside to "data.dat.bad" (an older one replaced), or copied there when it cannot
// be moved. When neither works, the file stays where it is and this object writes nothing for
// the rest of its life: the game plays on the defaults and the player's file is never
// overwritten.
// Nothing here throws; every failure is one log line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Json.h"

class SignedSaveFile {
public:
    // dir: the folder of the file (trailing separators are dropped); key: the digest key.
    SignedSaveFile(std::string_view dir, std::string_view key);

    enum class SaveResult {
        Saved,   // the temporary file was written and replaced "data.dat"
        Busy,    // another process held the lock for the whole wait: nothing written
        Failed,  // the write or the replacement failed
        Off,     // a refused file could not be kept aside: saving is off
    };

    // A real record is a few KB; a file this large is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // The record, or nothing when the file is missing or refused. It waits at most
    // lockWaitSeconds for another process's save to end, then reads without the lock (the
    // file is always whole, being replaced in one step).
    std::optional<engine::Json> load(double lockWaitSeconds = 0);
    // Writes the record, waiting at most lockWaitSeconds for another process's lock (0 tries
    // once).
    SaveResult save(const engine::Json& record, double lockWaitSeconds = 0);
    // A refused file could be neither moved nor copied aside: saving is off.
    bool guardsRefusedFile() const { return _guardRefused; }

    // The record held by a file's content, or nothing (with the reader's log line).
    static std::optional<engine::Json> decode(std::string_view content, std::string_view key);
    // The file's content for a record.
    static std::string encode(const engine::Json& record, std::string_view key);

    const std::string& path() const { return _path; }
    const std::string& tempPath() const { return _tempPath; }
    const std::string& badPath() const { return _badPath; }
    const std::string& lockPath() const { return _lockPath; }

private:
    void keepRejected(const std::optional<std::string>& content);
    // Logs, once per object, that no lock file can be used.
    void noteNoLockFile();

    std::string _key;
    std::string _path;
    std::string _tempPath;
    std::string _badPath;
    std::string _lockPath;
    bool _guardRefused = false;
    bool _noLockFileLogged = false;
    bool _busyLogged = false;  // since the last save that was not refused the lock
};
