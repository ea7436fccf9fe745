// The rising picture of a paid reward, shared by the task screen and the mail popup.
#include "util/RewardFlyUp.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

// Builds the reward picture with its amount label as a child, so one chain of actions on the
// picture scales, lifts and fades both. The returned pointer owns nothing: the parent keeps the
// node alive only until the chain removes it, so a caller must not hold it past that.
engine::Node* RewardFlyUp(engine::Node* parent, int z, const std::string& frame, long long amount,
                          double delay) {
    if (!parent) return nullptr;
    engine::Size screen = engine::Director::get().visibleSize();
    auto sprite = engine::Sprite::create("#" + frame);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(screen.width * 0.5f - 20, screen.height * 0.5f);
    // Without the cascade the fade-out would reach the picture alone and leave the label opaque.
    sprite->setCascadeOpacity(true);
    engine::Size size = sprite->contentSize();
    auto label = engine::Label::create("x" + std::to_string(amount), "", 22);
    label->setColor({128, 245, 249});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(size.width + 10, size.height * 0.5f);
    sprite->addChild(label);
    // Keeps the picture invisible while the delay runs.
    sprite->setScale(0);
    sprite->runAction(engine::sequence({engine::delay(delay), engine::scaleTo(0.2, 1),
                                        engine::moveBy(0.3, {0, 50}), engine::fadeOut(0.1),
                                        engine::removeFromParent()}));
    parent->addChild(sprite, z);
    return sprite.get();
}
