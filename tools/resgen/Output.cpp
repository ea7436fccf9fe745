// Painting, packing and writing of the registry's resources.
#include "tools/resgen/Output.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "tools/resgen/Ogg.h"

namespace resgen {

namespace fs = std::filesystem;

namespace {

// "res/image/bullet.png" -> "<out>/image/bullet.png".
std::string outPath(const std::string& outDir, const std::string& resName) {
    // Only a leading "res/" is dropped; the same text further inside a name stays.
    std::string rel = resName;
    if (rel.rfind("res/", 0) == 0) rel = rel.substr(4);
    return (fs::path(outDir) / rel).string();
}

std::string baseName(const std::string& path) { return fs::path(path).filename().string(); }

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    // The error code keeps this call from throwing; if the folder is really missing, opening the
    // file below fails and gives false.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// Only rewrite a file whose bytes changed, so unchanged resources keep their times.
bool writeIfChanged(const std::string& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) return true;
    }
    return writeBytes(path, bytes);
}

// Cairo calls this repeatedly with pieces of the PNG, so each piece is appended; `closure` is the
// string that pngBytes passes in.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string pngBytes(cairo_surface_t* s) {
    std::string out;
    cairo_surface_flush(s);
    cairo_surface_write_to_png_stream(s, appendToString, &out);
    return out;
}

std::string xmlEscape(const std::string& s) {
    std::string o;
    // Each input character is looked at once, so the ampersands that the replacements bring in are
    // not escaped again.
    for (char c : s) {
        switch (c) {
            case '&': o += "&amp;"; break;
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            case '"': o += "&quot;"; break;
            default: o += c;
        }
    }
    return o;
}

// Runs job(i) for i in [0, n) on up to `threads` threads.
template <typename F>
void parallelFor(size_t n, int threads, F job) {
    // The shared counter hands each index to exactly one worker, and a slow job does not hold up
    // the rest. The same `job` object is called from all threads at once, so it may write only
    // data belonging to its index or must lock.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < n; i = next++) job(i);
    };
    // The calling thread works too, so only t - 1 threads are started: 3 jobs with 8 threads
    // allowed give t = 3 and two extra threads. With no jobs, t is 1 and the worker returns at
    // once.
    const int t = std::max(1, std::min<int>(threads, static_cast<int>(n)));
    std::vector<std::thread> pool;
    for (int k = 1; k < t; ++k) pool.emplace_back(worker);
    worker();
    for (auto& th : pool) th.join();
}

// Copies `src` into `dst` at (x, y) and extrudes its border by one pixel.
void blitExtruded(cairo_surface_t* dst, cairo_surface_t* src, int x, int y) {
    // The pixels are read and written directly, so cairo must first finish pending drawing on both
    // surfaces, and is told afterwards that the target changed.
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    const int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
    const int dw = cairo_image_surface_get_width(dst), dh = cairo_image_surface_get_height(dst);
    const int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(dst);
    const uint8_t* sp = cairo_image_surface_get_data(src);
    uint8_t* dp = cairo_image_surface_get_data(dst);
    for (int j = -1; j <= sh; ++j) {
        const int dy = y + j;
        if (dy < 0 || dy >= dh) continue;
        // The loops run one pixel past each side, and clamping maps those positions to the nearest
        // edge pixel. In a source 10 wide, i = -1 reads column 0 and i = 10 reads column 9;
        // corners are filled the same way. The source must be at least 1 x 1, which
        // Registry::frame ensures for frames.
        const int sj = std::clamp(j, 0, sh - 1);
        for (int i = -1; i <= sw; ++i) {
            const int dx = x + i;
            if (dx < 0 || dx >= dw) continue;
            const int si = std::clamp(i, 0, sw - 1);
            std::memcpy(dp + dy * ds + dx * 4, sp + sj * ss + si * 4, 4);
        }
    }
    cairo_surface_mark_dirty(dst);
}

}  // namespace

void packShelves(std::vector<PackedFrame>& frames, int pad, int* sheetW, int* sheetH) {
    // Indices are sorted instead of the frames, so the vector keeps its order. writeAll depends on
    // that to match packed[i] with the canvas of the same frame.
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const PackedFrame &fa = frames[a], &fb = frames[b];
        if (fa.h != fb.h) return fa.h > fb.h;
        if (fa.w != fb.w) return fa.w > fb.w;
        // std::sort does not keep the order of equal items, so the name settles ties and the
        // layout stays the same from run to run.
        return fa.name < fb.name;
    });
    long area = 0;
    int maxW = 0;
    for (const PackedFrame& f : frames) {
        area += static_cast<long>(f.w + pad) * (f.h + pad);
        // The widest frame needs padding on both sides, while the area counts one pad per frame in
        // each direction.
        maxW = std::max(maxW, f.w + 2 * pad);
    }
    // Roughly square sheets, never narrower than the widest frame; sizes need not be
    // powers of two.
    int width = std::max(maxW, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.1)));
    width = (width + 3) / 4 * 4;
    for (;;) {
        // Each attempt places the frames afresh, overwriting the positions of a narrower attempt.
        int x = pad, y = pad, shelfH = 0;
        for (size_t i : order) {
            PackedFrame& f = frames[i];
            // Frames of 60x30 and 50x20 with pad 2 start at width 64. The first sits at (2,2) and
            // moves x to 64; 64 + 50 + 2 exceeds 64, so the second opens a shelf at y = 2 + 30 + 2
            // = 34. The height is 34 + 20 + 2 = 56, giving a 64x56 sheet.
            if (x + f.w + pad > width) {
                x = pad;
                y += shelfH + pad;
                shelfH = 0;
            }
            f.x = x;
            f.y = y;
            x += f.w + pad;
            shelfH = std::max(shelfH, f.h);
        }
        const int height = y + shelfH + pad;
        // A sheet up to twice as tall as wide is accepted; a taller one is tried again about a
        // quarter wider, 64 becoming 80. From a width of 4096 on, the height no longer matters.
        if (height <= width * 2 || width >= 4096) {
            *sheetW = width;
            *sheetH = (height + 3) / 4 * 4;
            return;
        }
        width = (width + width / 4 + 3) / 4 * 4;
    }
}

std::string plistText(const std::vector<PackedFrame>& frames, const std::string& textureFile,
                      int sheetW, int sheetH) {
    // Sorting pointers gives a text ordered by name without disturbing the caller's vector.
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(),
              [](const PackedFrame* a, const PackedFrame* b) { return a->name < b->name; });
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    s += "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const PackedFrame* f : sorted) {
        char rect[128], size[64];
        std::snprintf(rect, sizeof rect, "{{%d,%d},{%d,%d}}", f->x, f->y, f->w, f->h);
        std::snprintf(size, sizeof size, "{%d,%d}", f->w, f->h);
        s += "        <key>" + xmlEscape(f->name) + "</key>\n        <dict>\n";
        s += "            <key>frame</key>\n            <string>" + std::string(rect) +
             "</string>\n";
        // Frames are packed untrimmed and upright, so the offset is zero, nothing is rotated and
        // the source size equals the packed size.
        s += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        s += "            <key>rotated</key>\n            <false/>\n";
        s += "            <key>sourceSize</key>\n            <string>" + std::string(size) +
             "</string>\n";
        s += "        </dict>\n";
    }
    char sheetSize[64];
    std::snprintf(sheetSize, sizeof sheetSize, "{%d,%d}", sheetW, sheetH);
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    s += "        <key>format</key>\n        <integer>2</integer>\n";
    s += "        <key>textureFileName</key>\n        <string>" + xmlEscape(textureFile) +
         "</string>\n";
    s += "        <key>size</key>\n        <string>" + std::string(sheetSize) + "</string>\n";
    s += "    </dict>\n</dict>\n</plist>\n";
    return s;
}

bool writeAll(const Registry& reg, const std::string& outDir, int threads) {
    std::mutex printMutex;
    std::atomic<bool> ok{true};
    // Sound workers call this as well, hence the lock around printing and the atomic flag. A
    // failure does not stop the run; the remaining outputs are still attempted.
    auto fail = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(printMutex);
        std::fprintf(stderr, "resgen: cannot write %s\n", what.c_str());
        ok = false;
    };

    // Every frame and image is painted on its own canvas, in parallel.
    struct PaintJob {
        // Points at the painter inside the registry, which must stay unchanged while the jobs run.
        const Painter* paint;
        int w, h;
        std::unique_ptr<Canvas> canvas;
    };
    // Jobs are listed as all sheet frames in sheet order, then the images. The writing loops below
    // walk the registry in the same order and find their canvases by counting, so both orders must
    // change together.
    std::vector<PaintJob> jobs;
    for (const auto& [path, sheet] : reg.sheets())
        for (const FrameSpec& f : sheet.frames) jobs.push_back({&f.paint, f.w, f.h, nullptr});
    for (const ImageSpec& img : reg.images()) jobs.push_back({&img.paint, img.w, img.h, nullptr});
    // The vector no longer grows here, and each worker touches only its own element, so no lock is
    // needed.
    parallelFor(jobs.size(), threads, [&](size_t i) {
        jobs[i].canvas = std::make_unique<Canvas>(jobs[i].w, jobs[i].h);
        if (*jobs[i].paint) (*jobs[i].paint)(*jobs[i].canvas);
        cairo_surface_flush(jobs[i].canvas->surface());
    });

    nlohmann::json manifest;
    manifest["sheets"] = nlohmann::json::object();
    size_t job = 0;
    for (const auto& [path, sheet] : reg.sheets()) {
        std::vector<PackedFrame> packed;
        for (const FrameSpec& f : sheet.frames) packed.push_back({f.name, 0, 0, f.w, f.h});
        int sw = 0, sh = 0;
        // A pad of 2 leaves room between neighbours for one extruded pixel from each.
        packShelves(packed, 2, &sw, &sh);
        Canvas atlas(sw, sh);
        nlohmann::json frames = nlohmann::json::object();
        for (size_t i = 0; i < packed.size(); ++i) {
            blitExtruded(atlas.surface(), jobs[job + i].canvas->surface(), packed[i].x,
                         packed[i].y);
            frames[packed[i].name] = {packed[i].x, packed[i].y, packed[i].w, packed[i].h};
        }
        // Moves past this sheet's frames; after the last sheet, `job` stands at the first image.
        job += packed.size();
        const std::string png = outPath(outDir, path + ".png");
        const std::string plist = outPath(outDir, path + ".plist");
        if (!writeIfChanged(png, pngBytes(atlas.surface()))) fail(png);
        if (!writeIfChanged(plist, plistText(packed, baseName(png), sw, sh))) fail(plist);
        manifest["sheets"][path] = {{"size", {sw, sh}}, {"frames", frames}};
    }
    manifest["images"] = nlohmann::json::object();
    for (const ImageSpec& img : reg.images()) {
        const std::string png = outPath(outDir, img.path);
        if (!writeIfChanged(png, pngBytes(jobs[job].canvas->surface()))) fail(png);
        manifest["images"][img.path] = {img.w, img.h};
        ++job;
    }
    // Releases all the painted canvases before the sounds are made.
    jobs.clear();

    // Sounds: synthesis and encoding per file, in parallel.
    manifest["sounds"] = nlohmann::json::object();
    parallelFor(reg.sounds().size(), threads, [&](size_t i) {
        const SoundSpec& s = reg.sounds()[i];
        Audio a = s.make();
        // The serial is the low 32 bits of the name's hash, so it stays the same whatever thread
        // or position the sound gets.
        const std::string bytes =
            encodeOgg(a, s.music ? 0.3f : 0.5f, static_cast<uint32_t>(hashName(s.name)));
        const std::string path = outPath(outDir, "res/sound/" + s.name + ".ogg");
        // An empty result means the encoder failed, and it is reported like a failed write,
        // leaving an existing file untouched.
        if (bytes.empty() || !writeIfChanged(path, bytes)) fail(path);
    });
    // The manifest entries are added here on one thread, because the workers must not change the
    // shared JSON object together.
    for (const SoundSpec& s : reg.sounds())
        manifest["sounds"][s.name] = {{"music", s.music}, {"file", "res/sound/" + s.name + ".ogg"}};

    manifest["files"] = nlohmann::json::array();
    for (const FileSpec& f : reg.files()) {
        const std::string path = outPath(outDir, f.path);
        if (!writeIfChanged(path, f.make())) fail(path);
        manifest["files"].push_back(f.path);
    }
    const std::string mpath = (fs::path(outDir) / "resgen_manifest.json").string();
    // Written even after failures, so the manifest lists what was declared, not what was
    // successfully stored.
    if (!writeIfChanged(mpath, manifest.dump(1) + "\n")) fail(mpath);
    return ok;
}

}  // namespace resgen
