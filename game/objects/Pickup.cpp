// The pickups' shared set-up: kind, picture and boxes, and their clearing.
#include "objects/Pickup.h"

#include "engine/action/Actions.h"
#include "engine/action/FrameActions.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int kPictureZ = 10;
}  // namespace

// A missing or empty animation still yields a sprite, so startPickup() can add and measure the
// result without a null test.
engine::RefPtr<engine::Node> makePickupPicture(const std::string& animation, const char* who) {
    engine::RefPtr<engine::Animation> anim = engine::AnimationStore::instance().get(animation);
    if (!anim || anim->frames().empty()) {
        engine::log(std::string("[") + who + ":init]: 动画不存在 " + animation);
        return engine::Sprite::create();
    }
    engine::RefPtr<engine::Sprite> s = engine::Sprite::createWithFrame(anim->frames().front());
    s->runAction(engine::repeatForever(engine::animate(anim)));
    return s;
}

// An unknown kind is only logged: the subtype keeps its earlier value, and a picture is still
// looked up under that name.
void startPickup(Object& pickup, const std::string& kind, std::initializer_list<PickupKind> kinds,
                 const char* who, const char* unknown) {
    bool known = false;
    for (const PickupKind& k : kinds) {
        if (kind == k.name) {
            pickup._objectSubType = k.subType;
            known = true;
        }
    }
    if (!known) engine::log(std::string("[") + who + ":init]: " + unknown + " " + kind);
    // A second start without a recycle between would otherwise leave the old picture on the node
    // beside the new one.
    if (pickup._appearance) pickup._appearance->removeFromParent();
    pickup._appearance = makePickupPicture(kind, who);
    pickup.addChild(pickup._appearance, kPictureZ);
    // The size is read once, right after creation, so later frames of the animation do not change
    // the boxes.
    engine::Size sz = pickup._appearance->contentSize();
    pickup._width = pickup._cwidth = sz.width;
    pickup._height = pickup._cheight = sz.height;
    pickup._cx = pickup._cy = 0;
}

void clearPickup(Object& pickup) {
    pickup.stopAllActions();
    if (pickup._appearance) {
        pickup._appearance->removeFromParent();
        // With the pointer empty, the next startPickup() skips the removal and clearing twice does
        // no harm.
        pickup._appearance = nullptr;
    }
}
