// The one registry of everything the resource generator makes: sprite sheets with their
// frames, standalone images, sounds and other files. Modules fill it; main writes it out.
//
// A module is one .cpp under tools/resgen/ that registers itself with RESGEN_MODULE(name,
// function). Modules run in the order of their names, each filling the registry with
// declarations only (names, sizes and painters); painting, packing and encoding happen
// after every module has run, so a module may add frames to a sheet another one started.
// Names are the game's resource names: sheets and images as "res/image/bullet" and
// "res/ui/img/big/bg.png", sounds by file base name ("bullet2"). "res/" maps to --out.
//
// A module that writes its own file formats (skeletal animations, particle definitions)
// declares them with addFile (a generator producing the bytes); it may also add the sheets
// those files use through sheet(). See tools/resgen/README.md.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/resgen/DrawKit.h"

namespace resgen {

using Painter = std::function<void(Canvas&)>;

struct FrameSpec {
    std::string name;  // the frame's name in the sheet ("run/pause.png")
    int w = 0, h = 0;
    Painter paint;
};

struct SheetSpec {
    std::string path;  // without extension: "res/image/bullet"
    std::vector<FrameSpec> frames;
};

struct ImageSpec {
    std::string path;  // with extension: "res/ui/img/big/bg.png"
    int w = 0, h = 0;
    Painter paint;
};

// Mono samples in -1..1 at `rate` Hz.
struct Audio {
    int rate = 44100;
    std::vector<float> samples;
};

struct SoundSpec {
    std::string name;  // file base name under res/sound/: "SD00002"
    bool music = false;
    std::function<Audio()> make;
};

struct FileSpec {
    std::string path;  // "res/effect/Kill/Kill.ExportJson"
    std::function<std::string()> make;
};

class Registry {
public:
    // The sheet of that name, created empty on first use.
    SheetSpec& sheet(const std::string& path);
    // Adds a frame; a second frame of the same name in one sheet is a generator bug and
    // stops the run (reported by validate()).
    void frame(const std::string& sheetPath, const std::string& name, int w, int h, Painter p);
    void image(const std::string& path, int w, int h, Painter p);
    void sound(const std::string& name, bool music, std::function<Audio()> make);
    void addFile(const std::string& path, std::function<std::string()> make);

    const std::map<std::string, SheetSpec>& sheets() const { return _sheets; }
    const std::vector<ImageSpec>& images() const { return _images; }
    const std::vector<SoundSpec>& sounds() const { return _sounds; }
    const std::vector<FileSpec>& files() const { return _files; }

    // Problems found while declaring (duplicates, empty sizes), one line each.
    const std::vector<std::string>& errors() const { return _errors; }

private:
    std::map<std::string, SheetSpec> _sheets;
    std::vector<ImageSpec> _images;
    std::vector<SoundSpec> _sounds;
    std::vector<FileSpec> _files;
    std::vector<std::string> _errors;
};

using ModuleFn = void (*)(Registry&);

struct ModuleEntry {
    const char* name;
    ModuleFn fn;
};

// All modules linked into resgen, sorted by name.
std::vector<ModuleEntry> modules();

struct ModuleRegistrar {
    ModuleRegistrar(const char* name, ModuleFn fn);
};

#define RESGEN_CONCAT2(a, b) a##b
#define RESGEN_CONCAT(a, b) RESGEN_CONCAT2(a, b)
#define RESGEN_MODULE(name, fn) \
    static ::resgen::ModuleRegistrar RESGEN_CONCAT(resgenModule_, __LINE__)(name, fn)

// printf-style frame names: seqName("BaoZha_N__%05d.png", 3) = "BaoZha_N__00003.png".
std::string seqName(const char* pattern, int index);

}  // namespace resgen
