// The renderer the running application draws with.
#include "engine/render/Renderer.h"

namespace engine {
namespace {
Renderer* g_current = nullptr;
}

Renderer* Renderer::current() { return g_current; }
void Renderer::setCurrent(Renderer* r) { g_current = r; }

}  // namespace engine
