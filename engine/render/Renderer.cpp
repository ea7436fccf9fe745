// The current renderer.
#include "engine/render/Renderer.h"

namespace engine {
namespace {
Renderer* g_current = nullptr;
}

Renderer* Renderer::current() { return g_current; }

// Until the SDL back end exists there is nothing to draw with.
std::unique_ptr<Renderer> createRenderer(SDL_Window*, int, int) { return nullptr; }
void Renderer::setCurrent(Renderer* r) { g_current = r; }

}  // namespace engine
