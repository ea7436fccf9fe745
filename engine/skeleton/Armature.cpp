// Skeletal animation node: pose computation, callbacks and drawing of bone displays.
#include "engine/skeleton/Armature.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonStore.h"

namespace engine {

// ---- Bone

void Bone::addDisplay(const RefPtr<Frame>& frame, int index) {
    if (index < 0) {
        log("[Armature] display index out of range", _name, index);
        return;
    }
    // A picture that is not loaded is an empty display, shown as nothing.
    if (!frame) log("[Armature] missing frame for a display", _name, index);
    // Raised for a null frame too, because the slot still differs from the file's; reset() reloads
    // only the bones that carry this flag.
    _displaysChanged = true;
    if (static_cast<size_t>(index) < _displays.size()) {
        _displays[static_cast<size_t>(index)] = frame;
    } else {
        // An index at or past the end appends, so the frame lands at the old count and not at the
        // index asked for: with 2 displays, index 5 fills slot 2.
        _displays.push_back(frame);
    }
}

// -1 is accepted and hides the bone, since displayFrame() gives nullptr for it. The choice lasts
// until reset() or until updateDisplays() writes a display for this bone from the current
// movement.
void Bone::changeDisplay(int index) {
    if (index < -1 || index >= displayCount()) {
        log("[Armature] display index out of range", _name, index);
        return;
    }
    _display = index;
}

Frame* Bone::displayFrame(int index) const {
    if (index < 0 || index >= displayCount()) return nullptr;
    return _displays[static_cast<size_t>(index)].get();
}

Frame* Bone::currentFrame() const { return displayFrame(_display); }

// Poses are computed lazily, so reading one bone may recompute the whole armature. The reference
// is to the bone's own member, which a later pose overwrites; copy it to keep a value.
const Affine& Bone::transform() const {
    _owner->ensurePose();
    return _transform;
}

float Bone::opacity() const {
    _owner->ensurePose();
    return _opacity;
}

// ---- Armature

RefPtr<Armature> Armature::create(std::string_view name) {
    std::shared_ptr<const ArmatureData> data = SkeletonStore::instance().armature(name);
    if (!data) {
        log("[Armature] no armature of that name is loaded", name);
        // An unknown name still yields a node, built on data that holds nothing but the name, so
        // callers need no null check.
        auto empty = std::make_shared<ArmatureData>();
        empty->name = std::string(name);
        data = std::move(empty);
    }
    return create(std::move(data));
}

RefPtr<Armature> Armature::create(std::shared_ptr<const ArmatureData> data) {
    return RefPtr<Armature>(new Armature(std::move(data)));
}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : _animation(std::move(data)) {
    const ArmatureData& d = _animation.data();
    setContentSize(d.size);
    setName(d.name);
    _bones.reserve(d.bones.size());
    // _bones runs parallel to the data's bones: the same index serves for parents, display tracks
    // and draw order, so neither list may be reordered alone.
    for (size_t i = 0; i < d.bones.size(); ++i) {
        auto bone = std::make_unique<Bone>(this, static_cast<int>(i), d.bones[i].name);
        loadFileDisplays(*bone);
        _bones.push_back(std::move(bone));
    }
}

void Armature::loadFileDisplays(Bone& bone) {
    const ArmatureData& d = _animation.data();
    const BoneData& bd = d.bones[static_cast<size_t>(bone._index)];
    bone._displays.clear();
    // Room for a skin beside the file's displays, so that putting one on allocates nothing.
    bone._displays.reserve(bd.displays.size() + 1);
    for (const std::string& frameName : bd.displays) {
        RefPtr<Frame> frame = FrameCache::instance().frame(frameName);
        if (!frame) log("[Armature] missing frame", d.name, bd.name, frameName);
        bone._displays.push_back(std::move(frame));
    }
    bone._display = bd.display;
    bone._displaysChanged = false;
}

void Armature::reset() {
    _animation.reset();
    _onComplete = nullptr;
    _onFrameEvent = nullptr;
    for (auto& b : _bones) {
        if (b->_displaysChanged) loadFileDisplays(*b);
        // Needed even when the displays were not reloaded: changeDisplay() and the animation move
        // _display without raising _displaysChanged.
        b->_display = _animation.data().bones[static_cast<size_t>(b->_index)].display;
        b->_visible = true;
    }
    _poseDirty = true;
}

Armature::~Armature() {
    // The hook's lambda captures a bare this, so it must not outlive the node. onExit() zeroes the
    // handle, which prevents a second removal here.
    if (_hook) Director::get().removeAnimationHook(_hook);
}

bool Armature::play(const std::string& movement, PlayMode mode) {
    if (!_animation.play(movement, mode)) return false;
    updateDisplays();
    return true;
}

void Armature::stop() { _animation.stop(); }

Bone* Armature::bone(std::string_view name) {
    for (auto& b : _bones)
        if (b->name() == name) return b.get();
    return nullptr;
}

void Armature::onEnter() {
    if (!_hook) {
        _hook = Director::get().addAnimationHook([this](float dt) { advance(dt); });
    }
}

void Armature::onExit() {
    if (_hook) {
        Director::get().removeAnimationHook(_hook);
        _hook = 0;
    }
}

void Armature::advance(double dt) {
    // While nothing plays, the pose is not marked dirty, so a stopped armature keeps its last one
    // at no cost per frame.
    if (!_animation.isPlaying()) return;
    // A callback may release the last reference to this node; it dies after the step.
    RefPtr<Armature> self(this);
    _animation.advance(dt, *this);
    updateDisplays();
}

void Armature::onFrameEvent(const std::string& event, const std::string& movement, int) {
    if (!_onFrameEvent) return;
    FrameEventCallback cb = _onFrameEvent;  // the callback may replace itself
    cb(this, event, movement);
}

void Armature::onComplete(const std::string& movement) {
    if (!_onComplete) return;
    // Copied as in onFrameEvent(): a callback that calls reset() clears _onComplete, which would
    // otherwise destroy the function while it runs.
    CompleteCallback cb = _onComplete;
    cb(this, movement);
}

void Armature::updateDisplays() {
    _poseDirty = true;
    const MovementData* m = _animation.movement();
    if (!m) return;
    for (int i : m->displayTracks) {
        Bone& b = *_bones[static_cast<size_t>(i)];
        int display = 0;
        // Without a value from the track, or with one past the bone's displays, the bone keeps
        // what it shows. A negative value passes and hides it.
        if (_animation.display(i, display) && display < b.displayCount()) b._display = display;
    }
}

void Armature::ensurePose() const {
    if (!_poseDirty) return;
    _poseDirty = false;
    const ArmatureData& d = _animation.data();
    for (size_t i = 0; i < _bones.size(); ++i) {
        const BoneData& bd = d.bones[i];
        Bone& b = *_bones[i];
        const BonePose p = _animation.pose(static_cast<int>(i));
        // Applied right to left: scale, rotate, then move. The pose is relative to the bone's rest
        // values: offsets and rotations add, scales multiply, so rest x 10 with pose x 5 gives 15.
        const Affine local = Affine::translation(bd.x + p.x, bd.y + p.y) *
                             Affine::rotationClockwise(bd.rotation + p.rotation) *
                             Affine::scale(bd.scaleX * p.scaleX, bd.scaleY * p.scaleY);
        // Parents come before their children, so theirs is already up to date.
        b._transform =
            bd.parent >= 0 ? _bones[static_cast<size_t>(bd.parent)]->_transform * local : local;
        // Stays on the 0..255 scale: 128 with a pose opacity of 255 gives 128. A parent's opacity
        // is not inherited, unlike its transform.
        b._opacity = bd.opacity * p.opacity / 255.0f;
    }
}

void Armature::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    ensurePose();
    const ArmatureData& d = _animation.data();
    const Rgb8 tint = color();
    // Draw order is separate from bone order, which ensurePose() needs with parents first.
    for (int index : d.drawOrder) {
        const Bone& b = *_bones[static_cast<size_t>(index)];
        if (!b._visible) continue;
        Frame* frame = b.currentFrame();
        if (!frame || !frame->texture()) continue;
        // Bone 128 under a node displayed at 128 gives about 64.
        const float alpha = b._opacity * static_cast<float>(displayedOpacity) / 255.0f;
        if (alpha <= 0.5f) continue;
        SDL_Texture* texture = frame->texture()->bind(r);
        if (!texture) continue;
        // The frame's picture is centred on the bone, trimmed pictures at their offset.
        const Size size = frame->rect().size;
        const Vec2 o = frame->offset();
        const float hw = size.width / 2, hh = size.height / 2;
        const Affine m = world * b._transform;
        // A 40 x 20 picture with offset (3, -2) spans x -17..23 and y -12..8 around the bone. The
        // corner order has to match that of the texture coordinates.
        const Vec2 corners[4] = {m.apply({o.x - hw, o.y - hh}), m.apply({o.x + hw, o.y - hh}),
                                 m.apply({o.x + hw, o.y + hh}), m.apply({o.x - hw, o.y + hh})};
        Vec2 uv[4];
        frame->texCoords(uv);
        // The cap comes before the cast because converting a float too large for uint8_t is
        // undefined.
        r.drawQuad(texture, corners, uv,
                   Rgba8{tint.r, tint.g, tint.b, static_cast<uint8_t>(std::min(255.0f, alpha))});
    }
}

}  // namespace engine
