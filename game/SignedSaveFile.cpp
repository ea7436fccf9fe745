// Reading, checking and writing the signed save file.
#include "SignedSaveFile.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Md5.h"

using engine::Json;

namespace {

// Turns a player record into signed text and back, and moves that text to and from the disk under
// a lock. decode() and encode() touch no file; load() and save() put the locking, the size check
// and the file moves around them. A file that load() refuses goes to keepRejected(), and if that
// cannot keep it, _guardRefused makes each later save() return at once. load() therefore has to
// run before the first save(), which would otherwise replace a bad file that nobody has set aside.
constexpr std::string_view kPrefix = "=QP=";
constexpr std::string_view kFileName = "data.dat";
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string withPath(std::string_view text, const std::string& path) {
    // The lines carry the path in double quotes where the format puts "%s".
    std::string out(text);
    // Only the first mark is replaced, and the inserted path is not searched again, so a path that
    // itself contains "%s" comes out as it is.
    auto at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, path);
    return out;
}

}  // namespace

// Trailing separators are dropped before one is added, so "save//" and "save" name the same files.
SignedSaveFile::SignedSaveFile(std::string_view dir, std::string_view key) : _key(key) {
    std::string base(dir);
    while (!base.empty() && (base.back() == '/' || base.back() == '\\')) base.pop_back();
    base += kSeparator;
    _path = base + std::string(kFileName);
    // The temporary file shares the folder of the final one, because a rename can replace a file
    // in one step only within one file system.
    _tempPath = base + "tmp" + std::string(kFileName);
    _badPath = _path + ".bad";
    _lockPath = _path + ".lock";
}

std::optional<Json> SignedSaveFile::decode(std::string_view content, std::string_view key) {
    // substr() shortens its count to what is there, so content shorter than the prefix simply
    // compares unequal.
    if (content.substr(0, kPrefix.size()) == kPrefix) {
        auto envelope = engine::json::parse(content.substr(kPrefix.size()));
        const Json* s = envelope ? engine::json::member(*envelope, "s") : nullptr;
        if (!s || !s->is_string()) {
            engine::log("GameState.decode_() - invalid contents");
            return {};
        }
        // The digest covers the text of "s" exactly as the file holds it.
        const std::string& text = s->get_ref<const std::string&>();
        const Json* h = engine::json::member(*envelope, "h");
        if (!h || !h->is_string() ||
            h->get_ref<const std::string&>() != engine::md5Hex(text + std::string(key))) {
            engine::log("GameState.decode_() - hash miss match");
            return {};
        }
        // The inner text is parsed only once its digest has matched.
        auto record = engine::json::parse(text);
        if (!record || !record->is_object()) {
            engine::log("GameState.decode_() - invalid state data");
            return {};
        }
        return record;
    }
    auto record = engine::json::parse(content);
    if (!record || !record->is_object()) {
        engine::log("GameState.load() - invalid data");
        return {};
    }
    return record;
}

std::string SignedSaveFile::encode(const Json& record, std::string_view key) {
    // One dump serves both as the digested text and as "s". The outer dump escapes its quotes and
    // parsing undoes that, so decode() digests the same characters again.
    std::string s = engine::json::dump(record);
    std::string h = engine::md5Hex(s + std::string(key));
    Json envelope = Json::object();
    envelope["h"] = h;
    envelope["s"] = s;
    return std::string(kPrefix) + engine::json::dump(envelope);
}

void SignedSaveFile::noteNoLockFile() {
    if (_noLockFileLogged) return;
    _noLockFileLogged = true;
    engine::log(withPath(
        "GameState.lock() - cannot use \"%s\"; reading and writing without the lock", _lockPath));
}

std::optional<Json> SignedSaveFile::load(double lockWaitSeconds) {
    // The lock lasts until the function returns, so it also covers the move made by
    // keepRejected().
    engine::FileLock lock(_lockPath, lockWaitSeconds);
    if (lock.state() == engine::FileLock::State::NoLockFile) noteNoLockFile();
    if (lock.state() == engine::FileLock::State::Busy) {
        engine::log(withPath(
            "GameState.load() - \"%s\" is held by another process; reading without it",
            _lockPath));
    }
    // A missing file is the normal case of a new player: nothing is set aside and saving stays on.
    if (!engine::FileSystem::exists(_path)) {
        engine::log(withPath("GameState.load() - file \"%s\" not found", _path));
        return {};
    }
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(_path, ec);
    // If the size cannot be read, the check is skipped and the read below decides. A file of
    // exactly 1048576 bytes is still read.
    if (!ec && size > kMaxFileBytes) {
        engine::log(withPath("GameState.load() - file \"%s\" is too large", _path),
                    static_cast<std::uint64_t>(size));
        // The content was never read, so only the move can keep this file; there is nothing to
        // copy.
        keepRejected(std::nullopt);
        return {};
    }
    auto content = engine::FileSystem::readFile(_path);
    if (!content) {
        engine::log(withPath("GameState.load() - file \"%s\" could not be read", _path));
        keepRejected(content);
        return {};
    }
    engine::log(withPath("GameState.load() - get values from \"%s\"", _path));
    auto record = decode(*content, _key);
    if (!record) keepRejected(content);
    return record;
}

void SignedSaveFile::keepRejected(const std::optional<std::string>& content) {
    // The start-up's save would overwrite the refused file: it goes aside first.
    bool kept = engine::FileSystem::renameReplace(_path, _badPath, true) ||
                (content && engine::FileSystem::writeFile(_badPath, *content, true));
    if (kept) {
        engine::log(withPath("GameState.load() - rejected file kept as \"%s\"", _badPath));
        return;
    }
    // Nothing sets this back, so saving stays off for this object.
    _guardRefused = true;
    engine::log(
        withPath("GameState.load() - could not keep rejected file as \"%s\"; "
                 "playing on defaults without saving",
                 _badPath));
}

SignedSaveFile::SaveResult SignedSaveFile::save(const Json& record, double lockWaitSeconds) {
    if (_guardRefused) return SaveResult::Off;
    // Encoding comes before locking, so that the lock is held for the file work alone.
    std::string content = encode(record, _key);
    engine::FileLock lock(_lockPath, lockWaitSeconds);
    switch (lock.state()) {
        case engine::FileLock::State::Locked: break;
        case engine::FileLock::State::NoLockFile: noteNoLockFile(); break;
        case engine::FileLock::State::Busy:
            if (!_busyLogged) {
                _busyLogged = true;
                engine::log(withPath(
                    "GameState.save() - \"%s\" is held by another process; saving later",
                    _lockPath));
            }
            return SaveResult::Busy;
    }
    // Reset once a save gets past the lock, so each busy stretch logs one line: Busy, Busy, Saved,
    // Busy logs two.
    _busyLogged = false;
    // A failed write removes the temporary file itself.
    if (!engine::FileSystem::writeFile(_tempPath, content, true)) {
        engine::log(withPath("GameState.save() - write failed \"%s\"", _tempPath));
        return SaveResult::Failed;
    }
    // Until this succeeds, "data.dat" has not been touched and still holds the previous record.
    if (!engine::FileSystem::renameReplace(_tempPath, _path, true)) {
        engine::log("GameState.save() - rename failed");
        return SaveResult::Failed;
    }
    engine::log("GameState.save() - rename successed");
    engine::log(withPath("GameState.save() - update file \"%s\"", _path));
    return SaveResult::Saved;
}
