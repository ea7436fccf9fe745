// Frame cache over the sheet reader and the texture cache.
#include "engine/render/FrameCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {

// Loads sprite sheets into one table of frames by name and remembers which sheet each came from.
// Both addSheet forms read the list and pass it to addSheetText, which parses it, picks and loads
// the image and fills _frames and _sheets. Sheets are compared by FileSystem::resourceKey, so
// every lookup and removal has to build its key the same way.
std::string folderOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Only a dot after the last slash starts an extension: "ui/hero.plist" gives "ui/hero.png", while
// "a.b/hero" gives "a.b/hero.png".
std::string withPng(std::string_view plist) {
    std::string s(plist);
    size_t dot = s.find_last_of('.');
    size_t slash = s.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) s.resize(dot);
    return s + ".png";
}

}  // namespace

FrameCache& FrameCache::instance() {
    static FrameCache cache;
    return cache;
}

bool FrameCache::addSheet(std::string_view plist) { return addSheet(plist, {}); }

bool FrameCache::addSheet(std::string_view plist, std::string_view imageName) {
    // Spares reading the file again; addSheetText repeats the test for callers that bring their
    // own text.
    if (hasSheet(plist)) return true;
    std::optional<std::string> text = FileSystem::instance().readResource(plist);
    if (!text) return false;  // the file system logged it
    return addSheetText(*text, plist, imageName);
}

bool FrameCache::addSheetText(std::string_view xml, std::string_view sheetName,
                              std::string_view imageName) {
    std::string key = FileSystem::resourceKey(sheetName);
    if (_sheets.count(key)) return true;
    std::optional<SheetData> sheet = parseSpriteSheet(xml, sheetName);
    if (!sheet) return false;
    std::string image;
    // A given image name is used as it stands, but one from the list is taken relative to the
    // list's folder.
    if (!imageName.empty())
        image = std::string(imageName);
    else if (!sheet->textureFileName.empty())
        image = folderOf(sheetName) + sheet->textureFileName;
    else
        image = withPng(sheetName);
    RefPtr<Texture> texture = TextureStore::instance().load(image);
    for (const SheetFrame& f : sheet->frames) {
        // Overwriting also changes the owner: removing the earlier sheet then leaves this frame,
        // and removing this one does not bring the earlier frame back.
        _frames[f.name] =
            Entry{Frame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize), key};
    }
    _sheets.insert(key);
    return true;
}

bool FrameCache::hasSheet(std::string_view plist) const {
    return _sheets.count(FileSystem::resourceKey(plist)) > 0;
}

void FrameCache::removeSheet(std::string_view plist) {
    std::string key = FileSystem::resourceKey(plist);
    if (!_sheets.erase(key)) return;
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second.sheet == key)
            it = _frames.erase(it);
        else
            ++it;
    }
}

RefPtr<Frame> FrameCache::frame(std::string_view name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.frame;
}

void FrameCache::addFrame(std::string_view name, RefPtr<Frame> frame) {
    _frames[std::string(name)] = Entry{std::move(frame), {}};
}

// The sheet still counts as added, so addSheet will not restore the frame until removeSheet or
// clear.
void FrameCache::removeFrame(std::string_view name) {
    auto it = _frames.find(name);
    if (it != _frames.end()) _frames.erase(it);
}

void FrameCache::clear() {
    _frames.clear();
    _sheets.clear();
}

}  // namespace engine
