// Particle system node: definition cache, the animation-phase step, self-removal, drawing.
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Turns a particle definition into a scene node that steps and draws its particles. Creation by
// file name consults a process-wide cache, parses the file on a miss, and hands the emitter a
// shared definition and a fresh seed. Entering the scene registers a Director hook that calls
// advance(), and leaving the scene removes it. Drawing only reads the particles that advance()
// left in the emitter. The cache and the seed counter are shared by all systems, which is why each
// has its own reset function.
std::map<std::string, std::shared_ptr<const ParticleConfig>, std::less<>>& configCache() {
    static std::map<std::string, std::shared_ptr<const ParticleConfig>, std::less<>> cache;
    return cache;
}

// Emitters get their own random sequences without drawing from the game's generator, so
// making an emitter never changes what the game's random numbers are.
uint32_t g_seedCounter = 0;

// The multiplier is odd, so different counts give different products until the counter wraps, and
// the shift folds the high half into the low one. Count 1 gives 0x9E3779B1, then 0x9E37E786. Only
// a counter wrapped to 0 yields 0, which becomes 1.
uint32_t nextSeed() {
    uint32_t x = ++g_seedCounter * 2654435761u;
    x ^= x >> 16;
    return x ? x : 1;
}

std::shared_ptr<const ParticleConfig> neverEmits() {
    static std::shared_ptr<const ParticleConfig> config = [] {
        auto c = std::make_shared<ParticleConfig>();
        c->duration = 0;
        c->emissionRate = 0;
        return c;
    }();
    return config;
}

// Keeps the trailing slash so that draw() can append a texture name directly: "fx/fire.plist"
// gives "fx/", and "fire.plist" gives "".
std::string folderOf(std::string_view file) {
    size_t slash = file.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash + 1));
}

// Clamping first keeps the cast in range, and adding 0.5 makes the truncation round: 0.5 becomes
// 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(std::string_view file) {
    auto& cache = configCache();
    auto it = cache.find(file);
    std::shared_ptr<const ParticleConfig> config;
    // A hit may hold null, the mark of a file that failed earlier; the fallback is put in its
    // place only when the system is made.
    if (it != cache.end()) {
        config = it->second;
    } else {
        if (std::optional<std::string> text = FileSystem::instance().readResource(file))
            config = parseParticleFile(*text, file);
        // A bad file is remembered too, so it is not read (nor logged) again.
        cache.emplace(std::string(file), config);
    }
    return create(config ? config : neverEmits(), folderOf(file));
}

RefPtr<ParticleSystem> ParticleSystem::create(std::shared_ptr<const ParticleConfig> config,
                                              std::string folder) {
    return RefPtr<ParticleSystem>(new ParticleSystem(std::move(config), std::move(folder)));
}

ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleConfig> config, std::string folder)
    : _emitter(std::move(config), nextSeed()), _folder(std::move(folder)) {}

ParticleSystem::~ParticleSystem() {
    // The hook captures this, so it must not outlive the object, even when onExit() was not called
    // first.
    if (_hook) Director::get().removeAnimationHook(_hook);
}

void ParticleSystem::clearCache() { configCache().clear(); }

void ParticleSystem::restartSeeds() { g_seedCounter = 0; }

void ParticleSystem::onEnter() {
    // Zero means no hook is registered, so entering twice still leaves one hook and one step per
    // frame.
    if (!_hook) _hook = Director::get().addAnimationHook([this](float dt) { advance(dt); });
}

void ParticleSystem::onExit() {
    if (_hook) {
        Director::get().removeAnimationHook(_hook);
        _hook = 0;
    }
}

void ParticleSystem::advance(double dt) {
    const bool free = _emitter.config().positionType == ParticlePositionType::Free;
    // Relative particles are born around the node's own origin and get the node's transform in
    // draw(); free ones need the world position at the time of this step.
    const Vec2 origin = free ? convertToWorldSpace({0, 0}) : Vec2{0, 0};
    _emitter.update(dt, origin);
    // Without a parent there is nothing to leave, so a finished system simply stays as it is.
    if (_emitter.isFinished() && parent()) {
        RefPtr<ParticleSystem> self(this);  // removal may release the last reference
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    const auto& particles = _emitter.particles();
    if (particles.empty()) return;
    // The file's texture is tried once, at the first draw that has particles, and a failed load is
    // not repeated every frame. A frame set beforehand skips the attempt.
    if (!_frame && !_triedFileTexture) {
        _triedFileTexture = true;
        const std::string& name = _emitter.config().textureFileName;
        if (!name.empty()) {
            RefPtr<Texture> texture = TextureStore::instance().load(_folder + name);
            if (texture && !texture->isEmpty()) _frame = Frame::fromTexture(texture);
        }
    }
    SDL_Texture* texture = _frame && _frame->texture() ? _frame->texture()->bind(r) : nullptr;
    Vec2 uv[4];
    if (texture) _frame->texCoords(uv);

    // Free particles are stored in world space already.
    const bool free = _emitter.config().positionType == ParticlePositionType::Free;
    // Applying the node's transform to free particles would move them a second time.
    const Affine m = free ? Affine::identity() : world;
    const float opacity = static_cast<float>(displayedOpacity) / 255.0f;
    // The blend mode is renderer state, so it is put back after the loop for whatever is drawn
    // next.
    const BlendMode previous = r.blendMode();
    if (_emitter.config().additive) r.setBlendMode(BlendMode::Additive);
    for (const Particle& p : particles) {
        const float h = p.size / 2;
        if (h <= 0) continue;
        const Vec2 c = p.position;
        // Corners pair with uv by index, so this order has to agree with Frame::texCoords(). Each
        // corner is transformed by itself, which lets the node's rotation and scale shape the
        // quad.
        const Vec2 corners[4] = {m.apply({c.x - h, c.y - h}), m.apply({c.x + h, c.y - h}),
                                 m.apply({c.x + h, c.y + h}), m.apply({c.x - h, c.y + h})};
        // Node opacity scales alpha only: alpha 0.5 at displayed opacity 128 gives 64.
        const Rgba8 colour{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                           toByte(p.color.a * opacity)};
        if (texture) {
            r.drawQuad(texture, corners, uv, colour);
        } else {
            r.fillQuad(corners, colour);
        }
    }
    r.setBlendMode(previous);
}

}  // namespace engine
