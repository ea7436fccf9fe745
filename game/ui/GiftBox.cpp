// The gift box picture with its caption and glows.
#include "ui/GiftBox.h"

#include "engine/core/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"

namespace {

// Assembles a gift box from two picture frames and two skeleton glows, and keeps the glow files in
// the shared skeleton cache. createGiftBox() loads no glow file itself, so one of the two loading
// functions has to run before it. Both go through load() and differ only in whether a cached copy
// may be kept.
constexpr const char* kGlowBehindFile = "res/effect/caselight2/caselight2.ExportJson";
constexpr const char* kGlowFrontFile = "res/effect/caselight/caselight.ExportJson";
constexpr float kGlowScale = 1.62f;
constexpr float kBoxScale = 0.8f;
constexpr float kPressedScale = 0.85f;

// A fresh load drops the cached copy before reading, so if the read fails the old copy is gone
// too.
void load(const char* file, bool fresh) {
    auto& cache = engine::SkeletonStore::instance();
    if (!fresh && cache.hasFile(file)) return;
    cache.removeFile(file);
    if (!cache.addFile(file)) engine::log("[GiftBox]: 光效读取失败", file);
}

}  // namespace

void reloadGiftGlows() {
    load(kGlowBehindFile, true);
    load(kGlowFrontFile, true);
}

void ensureGiftGlows() {
    load(kGlowBehindFile, false);
    load(kGlowFrontFile, false);
}

// Both scales are absolute, so repeated presses do not add up, and a move phase changes nothing.
void giftBoxPressFeedback(engine::Widget* box, engine::TouchPhase phase) {
    if (!box) return;
    if (phase == engine::TouchPhase::Began) {
        box->setScale(kPressedScale);
    } else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
        box->setScale(kBoxScale);
    }
}

engine::RefPtr<engine::Picture> createGiftBox(const std::string& boxFrame,
                                              const std::string& captionFrame,
                                              const LightSkinRow& glow) {
    auto box = engine::Picture::create(engine::PictureRef::frame(boxFrame));
    box->setScale(kBoxScale);
    box->setTouchEnabled(true);
    engine::Size size = box->contentSize();

    auto caption = engine::Picture::create(engine::PictureRef::frame(captionFrame));
    caption->setPosition(size.width / 2, 5);
    box->addChild(caption, 2);

    // Measured in the box's own unscaled space: a box of 200 by 160 puts both glows at (99, 101).
    const engine::Vec2 at(size.width / 2 - 1, size.height / 2 + 21);
    auto behind = engine::Armature::create("caselight2");
    behind->setScale(kGlowScale);
    behind->setPosition(at);
    behind->play(glow.behind);
    box->addChild(behind, -1);
    auto front = engine::Armature::create("caselight");
    front->setScale(kGlowScale);
    front->setPosition(at);
    front->play(glow.front);
    box->addChild(front, 1);
    return box;
}
