// A picture that nodes draw: its pixel size is known at once, its SDL texture is made on the
// first draw with a renderer (so everything works headless, without one).
//
// Contract: a Texture is shared by RefPtr (caches, frames, sprites). An empty texture (missing
// or unreadable file) has size 0 and draws nothing. A texture loaded from a file keeps only
// its path and size until a renderer draws it (or until pixels were decoded for it), so a
// renderer that goes away costs nothing: the next renderer reloads the file. A texture made
// from a surface (text) keeps that surface.
//
// On SDL's software renderer a texture also keeps its pixels while its SDL texture lives, as an
// ARGB8888 or ABGR8888 SDL_Surface set as the SDL texture's user data: the renderer samples
// them for the quads it draws itself (SDL keeps its own copy inside the texture, out of reach).
//
// Image files are PNG or JPEG. The size a file declares is checked against kMaxImageSide and
// kMaxImagePixels before any pixel is decoded (a file of a few bytes can declare any size),
// on every path: sizes read headless, pixels decoded now, in the background or at first draw.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

// The largest picture read: 8192 pixels a side and 16 million pixels (64 MB decoded).
inline constexpr int kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{4096} * 4096;

class Texture : public Ref {
public:
    // A texture of the image file at `path` (a full path), reading its size now and its
    // pixels when first drawn; `name` is the resource name it is known by. An unreadable file
    // gives one log line and an empty texture.
    static RefPtr<Texture> fromFile(const std::string& name, const std::string& path);
    // The same from an image read before (perhaps on another thread); takes its surface.
    static RefPtr<Texture> fromImage(const std::string& name, const std::string& path,
                                     struct ImageData&& image);
    // A texture of decoded pixels; takes the surface (nullptr gives an empty texture).
    static RefPtr<Texture> fromSurface(const std::string& name, SDL_Surface* surface);
    static RefPtr<Texture> empty(const std::string& name);

    const std::string& name() const { return _name; }
    int pixelWidth() const { return _width; }
    int pixelHeight() const { return _height; }
    Size size() const { return {float(_width), float(_height)}; }
    bool isEmpty() const { return _width <= 0 || _height <= 0; }

    // Replaces the pixels (a label's new text); takes the surface.
    void setSurface(SDL_Surface* surface);

    // The SDL texture for drawing with `renderer`, made on first use; nullptr when the
    // texture is empty or the renderer has no SDL renderer behind it.
    SDL_Texture* bind(Renderer& renderer);
    SDL_Texture* bind(SDL_Renderer* renderer);

    // Drops every SDL texture made for `renderer` (called before it is destroyed).
    static void releaseDeviceTextures(SDL_Renderer* renderer);

    ~Texture() override;

private:
    explicit Texture(std::string name);
    void dropDevice();
    SDL_Surface* samplesOf(SDL_Surface* surface);

    std::string _name;
    std::string _path;  // reload source for file textures; empty for surface textures
    int _width = 0, _height = 0;
    SDL_Surface* _surface = nullptr;  // pixels waiting for upload, or kept (surface textures)
    // The software renderer's copy for sampling: _surface itself or a conversion of it.
    SDL_Surface* _samples = nullptr;
    bool _keepSurface = false;
    SDL_Texture* _device = nullptr;
    SDL_Renderer* _deviceOwner = nullptr;
    SDL_Renderer* _failedOwner = nullptr;  // the renderer that refused the texture
    int _failedEpoch = 0;
};

// An image file read without touching any engine state (safe on a worker thread).
struct ImageData {
    bool ok = false;
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;  // when decoded; owned by whoever takes it
    std::string error;
};
// Reads the size from the file's header and, with `decode`, the pixels. A file that is not a
// PNG or JPEG image, or that declares a size over the limits, gives an error and no pixels.
ImageData readImage(const std::string& path, bool decode);

}  // namespace engine
