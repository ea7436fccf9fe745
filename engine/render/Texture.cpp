// Texture upload, reload after a renderer is gone, and image size probing.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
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

bool readPngSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[24];
    size_t got = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (got != sizeof h || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    auto be = [&](int at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
               uint32_t(h[at + 3]);
    };
    uint32_t w = be(16), hh = be(20);
    if (w == 0 || hh == 0 || w > (1u << 16) || hh > (1u << 16)) return false;
    width = int(w);
    height = int(hh);
    return true;
}

}  // namespace

ImageData readImage(const std::string& path, bool decode) {
    ImageData d;
    if (!decode && readPngSize(path, d.width, d.height)) {
        d.ok = true;
        return d;
    }
    // Other formats (or pixels wanted): decode the file.
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        d.error = IMG_GetError();
        return d;
    }
    d.ok = true;
    d.width = s->w;
    d.height = s->h;
    if (decode)
        d.surface = s;
    else
        SDL_FreeSurface(s);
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

RefPtr<Texture> Texture::fromFile(const std::string& name, const std::string& path, bool decode) {
    return fromImage(name, path, readImage(path, decode));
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
        _surface = IMG_Load(_path.c_str());
        if (!_surface) {
            // The file was readable when its size was taken; it is gone or corrupt now.
            log("[Texture]: cannot load image", _name, IMG_GetError());
            _path.clear();
            _width = _height = 0;
            return nullptr;
        }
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
    if (!_keepSurface) {
        // The file is the source; a later renderer decodes it again.
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    return _device;
}

void Texture::dropDevice() {
    if (!_device) return;
    SDL_DestroyTexture(_device);
    _device = nullptr;
    _deviceOwner = nullptr;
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
