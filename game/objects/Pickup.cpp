// The pickups' shared set-up: kind, picture and boxes, and their clearing.
#include "objects/Pickup.h"

#include "ResourcePool.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int kPictureZ = 10;
}  // namespace

// When takePicture gives nothing, an empty sprite stands in, so startPickup can add and measure
// the result without a null test.
engine::RefPtr<engine::Node> makePickupPicture(const std::string& animation, const char* who) {
    // Pickups come and go all battle long: their pictures are the battle pool's.
    if (engine::RefPtr<engine::Node> picture = takePicture(animation, who)) return picture;
    return engine::Sprite::create();
}

void startPickup(Object& pickup, const std::string& kind, std::initializer_list<PickupKind> kinds,
                 const char* who, const char* unknown) {
    bool known = false;
    for (const PickupKind& k : kinds) {
        if (kind == k.name) {
            pickup._objectSubType = k.subType;
            known = true;
        }
    }
    // An unknown kind is logged but does not stop the start: _objectSubType keeps the value it had
    // before, and the picture is still looked up by the kind's name.
    if (!known) engine::log(std::string("[") + who + ":init]: " + unknown + " " + kind);
    // The former picture goes back before the field is overwritten, because afterwards nothing
    // here could reach it.
    giveBackLook(pickup._appearance);
    pickup._appearance = makePickupPicture(kind, who);
    pickup.addChild(pickup._appearance, kPictureZ);
    engine::Size sz = pickup._appearance->contentSize();
    pickup._width = pickup._cwidth = sz.width;
    pickup._height = pickup._cheight = sz.height;
    pickup._cx = pickup._cy = 0;
}

void clearPickup(Object& pickup) {
    pickup.stopAllActions();
    giveBackLook(pickup._appearance);
}
