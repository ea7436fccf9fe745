// Texture upload, reload after a renderer is gone, and image size probing.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Textures that hold an SDL texture, so that a renderer being destroyed can take them back.
// Counts renderers taken down, so that a failure remembered for one is not held against a
// later renderer at the same address.
int g_epoch = 0;

std::unordered_set<Texture*>& liveDevices() {
    static std::unordered_set<Texture*> set;
    return set;
}

}  // namespace

namespace {

// Larger files are no picture of this game's.
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;
// What is read for the size alone: a PNG's header is at its start, and a JPEG's frame header
// follows its metadata, which is seldom larger.
constexpr std::uintmax_t kHeaderPrefixBytes = 64u << 10;

std::uint32_t bigEndian(std::string_view b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The size in a PNG's header chunk.
bool pngSize(std::string_view b, std::uint32_t& w, std::uint32_t& h) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") return false;
    w = bigEndian(b, 16, 4);
    h = bigEndian(b, 20, 4);
    return true;
}

bool isJpeg(std::string_view b) {
    return b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
           static_cast<unsigned char>(b[1]) == 0xD8;
}

// The size in a JPEG's first frame header, found by walking the segments before it.
bool jpegSize(std::string_view b, std::uint32_t& w, std::uint32_t& h) {
    if (!isJpeg(b)) return false;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
        unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame
        size_t length = bigEndian(b, at + 2, 2);
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > b.size()) return false;
            h = bigEndian(b, at + 5, 2);
            w = bigEndian(b, at + 7, 2);
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// Checks the size an image file declares against the caps, before anything is decoded.
bool checkDeclaredSize(std::string_view bytes, ImageData& d) {
    std::uint32_t w = 0, h = 0;
    if (!pngSize(bytes, w, h) && !jpegSize(bytes, w, h)) {
        d.error = "not a PNG or JPEG image";
        return false;
    }
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide ||
        std::uint64_t{w} * h > static_cast<std::uint64_t>(kMaxImagePixels)) {
        d.error =
            "declared size " + std::to_string(w) + "x" + std::to_string(h) + " is over the limit";
        return false;
    }
    d.width = static_cast<int>(w);
    d.height = static_cast<int>(h);
    return true;
}

// The file's first `limit` bytes, when it is not larger than any picture can be.
bool readBytes(const std::string& path, std::string& bytes, ImageData& d,
               std::uintmax_t limit = kMaxImageFileBytes) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxImageFileBytes) {
        d.error = ec ? ec.message() : "file too large";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        d.error = std::strerror(errno);
        return false;
    }
    bytes.resize(static_cast<size_t>(std::min(size, limit)));
    size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return true;
}

}  // namespace

ImageData readImage(const std::string& path, bool decode) {
    ImageData d;
    std::string bytes;
    if (!readBytes(path, bytes, d, decode ? kMaxImageFileBytes : kHeaderPrefixBytes)) return d;
    std::uint32_t w = 0, h = 0;
    if (!decode && bytes.size() == kHeaderPrefixBytes && isJpeg(bytes) && !jpegSize(bytes, w, h)) {
        // A JPEG whose frame header lies past the prefix: the size is in the rest of it.
        if (!readBytes(path, bytes, d)) return d;
    }
    if (!checkDeclaredSize(bytes, d)) return d;
    if (!decode) {
        d.ok = true;
        return d;
    }
    SDL_Surface* s =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!s) {
        d.error = IMG_GetError();
        return d;
    }
    if (s->w != d.width || s->h != d.height) {
        // The decoder read another size than the header declares: not to be trusted.
        SDL_FreeSurface(s);
        d.error = "decoded size differs from the declared one";
        return d;
    }
    d.ok = true;
    d.surface = s;
    return d;
}

Texture::Texture(std::string name) : _name(std::move(name)) {}

Texture::~Texture() {
    dropDevice();
    if (_surface) SDL_FreeSurface(_surface);
}

RefPtr<Texture> Texture::empty(const std::string& name) {
    return RefPtr<Texture>(new Texture(name));
}

RefPtr<Texture> Texture::fromFile(const std::string& name, const std::string& path) {
    return fromImage(name, path, readImage(path, false));
}

RefPtr<Texture> Texture::fromImage(const std::string& name, const std::string& path,
                                   ImageData&& image) {
    RefPtr<Texture> t(new Texture(name));
    if (!image.ok) {
        log("[Texture]: cannot load image", name, image.error);
        return t;
    }
    t->_path = path;
    t->_width = image.width;
    t->_height = image.height;
    t->_surface = image.surface;
    image.surface = nullptr;
    return t;
}

RefPtr<Texture> Texture::fromSurface(const std::string& name, SDL_Surface* surface) {
    RefPtr<Texture> t(new Texture(name));
    t->_keepSurface = true;
    t->setSurface(surface);
    return t;
}

void Texture::setSurface(SDL_Surface* surface) {
    dropDevice();
    if (_surface) SDL_FreeSurface(_surface);
    _surface = surface;
    _failedOwner = nullptr;
    _keepSurface = true;
    _path.clear();
    _width = surface ? surface->w : 0;
    _height = surface ? surface->h : 0;
}

SDL_Texture* Texture::bind(Renderer& renderer) { return bind(renderer.sdlRenderer()); }

SDL_Texture* Texture::bind(SDL_Renderer* renderer) {
    if (!renderer || isEmpty()) return nullptr;
    if (_device && _deviceOwner == renderer) return _device;
    if (_failedOwner == renderer && _failedEpoch == g_epoch) return nullptr;  // logged once
    dropDevice();
    if (!_surface && !_path.empty()) {
        ImageData image = readImage(_path, true);
        if (!image.ok) {
            // The file was readable when its size was taken; it is gone or changed now.
            log("[Texture]: cannot load image", _name, image.error);
            _path.clear();
            _width = _height = 0;
            return nullptr;
        }
        _surface = image.surface;
    }
    if (!_surface) return nullptr;
    _device = SDL_CreateTextureFromSurface(renderer, _surface);
    if (!_device) {
        log("[Texture]: cannot create texture", _name, SDL_GetError());
        _failedOwner = renderer;
        _failedEpoch = g_epoch;
        return nullptr;
    }
    SDL_SetTextureBlendMode(_device, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_device, SDL_ScaleModeLinear);
    _deviceOwner = renderer;
    liveDevices().insert(this);
    if (isSoftwareRenderer(renderer)) {
        _samples = samplesOf(_surface);
        SDL_SetTextureUserData(_device, _samples);
    }
    if (!_keepSurface && _samples != _surface) {
        // The file is the source; a later renderer decodes it again.
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    return _device;
}

SDL_Surface* Texture::samplesOf(SDL_Surface* surface) {
    const Uint32 f = surface->format->format;
    if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888) return surface;
    // What SDL made of other formats: colour keys and palettes become alpha.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) log("[Texture]: cannot keep pixels for drawing", _name, SDL_GetError());
    return copy;
}

void Texture::dropDevice() {
    if (!_device) return;
    SDL_DestroyTexture(_device);
    _device = nullptr;
    _deviceOwner = nullptr;
    if (_samples && _samples != _surface) {
        SDL_FreeSurface(_samples);
    } else if (_samples && !_keepSurface) {
        SDL_FreeSurface(_surface);  // kept only for the renderer's sampling
        _surface = nullptr;
    }
    _samples = nullptr;
    liveDevices().erase(this);
}

void Texture::releaseDeviceTextures(SDL_Renderer* renderer) {
    ++g_epoch;
    std::vector<Texture*> owned;
    for (Texture* t : liveDevices())
        if (t->_deviceOwner == renderer) owned.push_back(t);
    for (Texture* t : owned) t->dropDevice();
}

}  // namespace engine
