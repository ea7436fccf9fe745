// A colour layer: a solid rectangle of its content size (the visible size unless given), in
// its colour at its displayed opacity. Resizable; takes no touches.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    explicit ColorLayer(Rgba8 color);
    ColorLayer(Rgba8 color, float width, float height);

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;
};

}  // namespace engine
