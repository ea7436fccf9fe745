// The registry of generated resources and the list of generator modules.
#include "tools/resgen/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace resgen {

namespace {
// Collects module entry points and the resources they declare, without painting or encoding
// anything. Registrar objects add name and function pairs to one shared list, which modules()
// hands out sorted. The list is created on first use because static registrars in different source
// files start in no fixed order. Declarations then go into a Registry, which keeps the first of
// two equal names and records an error for the second.
std::vector<ModuleEntry>& moduleList() {
    static std::vector<ModuleEntry> list;
    return list;
}
}  // namespace

ModuleRegistrar::ModuleRegistrar(const char* name, ModuleFn fn) {
    moduleList().push_back({name, fn});
}

std::vector<ModuleEntry> modules() {
    // Sorts a copy, so the order of registration, which depends on linking, does not show.
    std::vector<ModuleEntry> out = moduleList();
    std::sort(out.begin(), out.end(), [](const ModuleEntry& a, const ModuleEntry& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    return out;
}

SheetSpec& Registry::sheet(const std::string& path) {
    auto it = _sheets.find(path);
    if (it == _sheets.end()) {
        // References into a std::map survive later insertions, so a caller may keep the returned
        // sheet while others are added.
        it = _sheets.emplace(path, SheetSpec{}).first;
        it->second.path = path;
    }
    return it->second;
}

void Registry::frame(const std::string& sheetPath, const std::string& name, int w, int h,
                     Painter p) {
    // The sheet comes into being here even if the frame is then rejected.
    SheetSpec& s = sheet(sheetPath);
    for (const FrameSpec& f : s.frames) {
        if (f.name == name) {
            _errors.push_back("duplicate frame " + name + " in " + sheetPath);
            return;
        }
    }
    if (w <= 0 || h <= 0) {
        _errors.push_back("empty frame " + name + " in " + sheetPath);
        return;
    }
    s.frames.push_back({name, w, h, std::move(p)});
}

void Registry::image(const std::string& path, int w, int h, Painter p) {
    for (const ImageSpec& i : _images) {
        if (i.path == path) {
            _errors.push_back("duplicate image " + path);
            return;
        }
    }
    _images.push_back({path, w, h, std::move(p)});
}

void Registry::sound(const std::string& name, bool music, std::function<Audio()> make) {
    for (const SoundSpec& s : _sounds) {
        if (s.name == name) {
            _errors.push_back("duplicate sound " + name);
            return;
        }
    }
    _sounds.push_back({name, music, std::move(make)});
}

void Registry::addFile(const std::string& path, std::function<std::string()> make) {
    for (const FileSpec& f : _files) {
        if (f.path == path) {
            _errors.push_back("duplicate file " + path);
            return;
        }
    }
    _files.push_back({path, std::move(make)});
}

std::string seqName(const char* pattern, int index) {
    // The pattern must take exactly one int; names longer than 255 characters are cut.
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, index);
    return buf;
}

}  // namespace resgen
