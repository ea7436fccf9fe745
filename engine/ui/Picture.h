// Pictures that widgets show: a sprite frame by name or an image file, looked up once and drawn
// stretched over a rectangle of the widget.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Renderer;
class Frame;

// What a layout or the game names as a widget's picture.
struct PictureRef {
    enum class Source { None, Frame, File };
    Source source = Source::None;
    std::string name;

    static PictureRef frame(std::string name) { return {Source::Frame, std::move(name)}; }
    static PictureRef file(std::string name) { return {Source::File, std::move(name)}; }
    bool empty() const { return source == Source::None; }
};

// The frame for a picture: a frame of a loaded sheet (a leading "#" is allowed), or the whole
// image of a file. A frame no sheet has gives one log line (naming `who`) and nullptr; a
// missing file gives the texture cache's log line and an empty frame. None gives nullptr.
RefPtr<Frame> loadPicture(const PictureRef& picture, std::string_view who);

// Draws `frame` stretched so that its untrimmed picture covers `dest` (in the node's own space,
// mapped to the world by `world`). Only the part of dest between the fractions fromX and toX
// of its width is drawn (progress bars). Draws nothing for a null or empty frame.
void drawPicture(Renderer& r, const Affine& world, const Frame* frame, const Rect& dest,
                 Rgba8 color, float fromX = 0, float toX = 1);

}  // namespace engine
