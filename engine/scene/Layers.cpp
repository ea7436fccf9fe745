// Scene, Layer and ColorLayer.
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// Gives scenes and layers the director's visible size, read once at construction, and paints a
// colour layer as one quad over its content rectangle.
Scene::Scene() { setContentSize(Director::get().visibleSize()); }

Layer::Layer() { setContentSize(Director::get().visibleSize()); }

ColorLayer::ColorLayer(Rgba8 color) : ColorLayer(color, -1, -1) {}

ColorLayer::ColorLayer(Rgba8 color, float width, float height) {
    // Both must be non-negative to replace the size already set; the colour-only constructor
    // passes -1, -1 to keep it.
    if (width >= 0 && height >= 0) setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    // Alpha is kept as node opacity, so draw() gets it back inside displayedOpacity.
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    Size s = contentSize();
    if (s.width <= 0 || s.height <= 0 || displayedOpacity == 0) return;
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}),
                             world.apply({s.width, s.height}), world.apply({0, s.height})};
    Rgb8 c = color();
    r.fillQuad(corners, {c.r, c.g, c.b, displayedOpacity});
}

}  // namespace engine
