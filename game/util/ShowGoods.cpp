// The delayed reward toast.
#include "util/ShowGoods.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PictureWidget.h"
#include "ui/TextOutline.h"

using engine::RefPtr;

namespace {

// Shows a reward toast after a wait. ShowGoods queues a delay and a call on the running scene; the
// call builds a Congrats and adds it to that scene, and onEnter then plays the animation. The
// constructor hangs the panel and both labels on one icon, so onEnter animates a single node and
// the rest move and fade with it. _image is a plain pointer to the toast's own child and must be
// set before onEnter runs.
RefPtr<engine::Action> sequence(std::vector<RefPtr<engine::Action>> steps) {
    return engine::makeRef<engine::Sequence>(std::move(steps));
}

RefPtr<engine::Label> rewardLabel(const std::string& text, float x, float y) {
    auto label = engine::Label::create(text, "", 22);  // the platform's default font
    label->setColor({128, 245, 249});
    outlineText(*label);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    return label;
}

// A panel under the icon and both lines, a margin around them, so the toast reads over any
// popup it rises across. A child of the icon: it pops, rises and fades with it.
RefPtr<engine::Picture> backing(const engine::Label& title, const engine::Label& count) {
    constexpr float kMargin = 12;
    const engine::Size t = title.contentSize(), n = count.contentSize();
    const float x0 = -kMargin;
    const float y0 = -kMargin;
    // The labels are anchored at their left middle, so x plus width is a line's right end. With an
    // icon 80 wide, a title of 200 and a count of 40 this gives max(10 + 200, 90 + 40) + 12 = 222.
    const float x1 = std::max(title.position().x + t.width, count.position().x + n.width) + kMargin;
    const float y1 = title.position().y + t.height / 2 + kMargin;
    auto panel = engine::Picture::create(engine::PictureRef::frame("gift2/toast_bg.png"));
    const engine::Size frame = panel->contentSize();
    panel->setAnchorPoint({0, 0});
    panel->setPosition(x0, y0);
    // A frame of zero size would divide by zero here, so the panel then keeps its own scale.
    if (frame.width > 0 && frame.height > 0)
        panel->setScale((x1 - x0) / frame.width, (y1 - y0) / frame.height);
    return panel;
}

}  // namespace

void ShowGoods(const CongratsInfo& info, double delay) {
    engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene) return;
    // The scene holds this action, so the call keeps only a weak pointer back to it; a strong one
    // would form a cycle.
    scene->runAction(sequence(
        {engine::delay(delay), engine::call([where = engine::WeakPtr<engine::Scene>(scene), info] {
             engine::Scene* s = where.get();
             if (!s) return;
             engine::Size screen = engine::Director::get().visibleSize();
             auto toast = engine::makeRef<Congrats>(info);
             toast->setPosition(screen.width / 2, screen.height / 2);
             s->addChild(toast, 100);
         })}));
}

Congrats::Congrats(const CongratsInfo& info) {
    engine::log("···Congrats...", info.icon);
    auto image = engine::Picture::create(engine::PictureRef::frame(info.icon));
    image->setAnchorPoint({0.5f, 0.5f});
    image->setCascadeOpacity(true);
    engine::Size size = image->contentSize();
    auto title = rewardLabel("恭喜您获得：" + info.name, 10, size.height + 20);
    auto count = rewardLabel("x" + std::to_string(info.num), size.width + 10, size.height * 0.5f);
    image->addChild(backing(*title, *count), -1);
    image->addChild(title);
    image->addChild(count);
    addChild(image);
    _image = image.get();
}

void Congrats::onEnter() {
    // The steps take 0.2 + 0.2 + 0.5 s, so a toast shown 0.5 s later appears when this one is 0.1
    // s into its rise.
    _image->setScale(0.1f);
    _image->runAction(
        sequence({engine::scaleTo(0.2, 1.2f), engine::scaleTo(0.2, 1.0f),
                  engine::makeRef<engine::Parallel>(std::vector<RefPtr<engine::Action>>{
                      engine::moveBy(0.5, {0, 100}), engine::fadeOut(0.5)}),
                  engine::call([self = engine::WeakPtr<Congrats>(this)] {
                      if (Congrats* c = self.get()) c->removeFromParent();
                  })}));
}
