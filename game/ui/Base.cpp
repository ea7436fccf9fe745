// Show, modal mask and close for every menu layer and popup, and their shared layout helpers.
#include "ui/Base.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"

namespace {

// The pop-in's actions are the only tagged ones on a popup's panel.
constexpr int kPopInTag = 1;
constexpr float kPopInStartScale = 0.1f;

}  // namespace

// initBase() is not virtual, so a subclass cannot hook into construction through it; each one
// fills itself from its own constructor.
Base::Base(const engine::Json& param) {
    engine::log("[Base:ctor]: ===============");
    _widget = nullptr;
    _mask = nullptr;
    initBase(param);
}

void Base::initBase(const engine::Json&) {}

void Base::onEnter() { engine::log("[Base:onEnter]:================="); }

void Base::onExit() { engine::log("[Base:onExit]:================="); }

void Base::Show(bool isShow, bool, bool) {
    setVisible(isShow);
    setEnabled(isShow);
    setTouchEnabled(isShow);
}

void Base::showModal(bool isColor, bool disclick) {
    if (!_mask) {
        auto mask = screenMask(isColor ? 100 : 0);
        if (!disclick) {
            // Weak on purpose: the popup owns the mask and the mask owns this handler, so a
            // counted reference here would be a cycle that keeps the popup alive for good.
            mask->setTouchHandler(
                [self = engine::WeakPtr<Base>(this)](engine::Widget*, engine::TouchPhase phase) {
                    if (phase != engine::TouchPhase::Ended) return;
                    if (Base* b = self.get()) b->Close();
                });
        }
        addChild(mask, 0);
        _mask = mask.get();
        // EmailPop, FightPop and GiftPop keep their layout in m_widget and leave _widget null, so
        // their panel stays a sibling above the mask and is not moved here.
        if (_widget) {
            // keep holds the widget between the two parents; without it the removal could drop the
            // last reference. Passing false skips the cleanup.
            engine::RefPtr<engine::Widget> keep(_widget);
            _widget->removeFromParent(false);
            _mask->addChild(keep);
        }
    }
    // Runs on every call, also when the mask already exists, and is virtual, so a subclass's own
    // Show takes part.
    Show(true);
}

void Base::Close() {
    // The handler that closed the popup may go on using it: the director keeps it until that
    // event has been handled.
    engine::Director::get().releaseAfterDispatch(this);
    // Must follow the hand-over to the director, because the parent's reference may be the last
    // one.
    removeFromParent();
}

void Base::Center(float offsetX, float offsetY) {
    if (!_widget) return;
    engine::Size screen = engine::Director::get().visibleSize();
    engine::Size size = _widget->contentSize();
    // The result is the place of the widget's (0, 0) corner, so it centres only a widget anchored
    // there. A 400-wide one on a 1136-wide screen with offsetX 10 lands at x = 368 + 10 = 378.
    _widget->setPosition((screen.width - size.width) / 2 + offsetX,
                         (screen.height - size.height) / 2 + offsetY);
}

engine::RefPtr<engine::Panel> Base::screenMask(uint8_t opacity) {
    auto mask = engine::Panel::create();
    mask->setContentSize(engine::Director::get().visibleSize());
    mask->setBackgroundColor({0, 0, 0});
    mask->setBackgroundColorOpacity(opacity);
    mask->setEnabled(true);
    mask->setVisible(true);
    mask->setTouchEnabled(true);
    return mask;
}

engine::RefPtr<engine::Widget> Base::addLayout(std::string_view file, int z, const char* who) {
    engine::RefPtr<engine::Widget> layout = engine::loadLayout(file);
    if (!layout) {
        // who must not be null, since a std::string is built from it.
        engine::log(std::string(who) + ": 布局加载失败");
        return nullptr;
    }
    addChild(layout, z);
    return layout;
}

void Base::reanchor(engine::Node* node, engine::Vec2 anchor) {
    const engine::Vec2 old = node->anchorPoint();
    const engine::Size size = node->contentSize();
    const engine::Vec2 p = node->position();
    // Moves the position by the anchor's change times the drawn size. A 200 x 100 node at (30,
    // 40), scale 1, going from anchor (0, 0) to the centre moves to (130, 90). Rotation is not
    // part of the sum.
    node->setPosition(p.x + (anchor.x - old.x) * size.width * node->scaleX(),
                      p.y + (anchor.y - old.y) * size.height * node->scaleY());
    node->setAnchorPoint(anchor);
}

void Base::centreOnWideScreen(engine::Widget* layout) {
    const float extra = engine::Director::get().visibleSize().width - layout->contentSize().width;
    // On a 1136-wide screen a 960-wide layout moves right by 88. The shift is relative, so call
    // this once per layout; a narrower screen moves nothing.
    if (extra > 0) layout->setPosition(layout->positionX() + extra / 2, layout->positionY());
}

void Base::popIn(engine::Node* panel, float peak, double growTime, double settleTime) {
    if (!panel) return;
    panel->stopActionsByTag(kPopInTag);
    // Has to come before the shrink: reanchor() uses the current scale, and at 0.1 a 400-wide
    // panel would shift by 20 instead of 200. On a later show the anchor is already central and
    // the shift is 0.
    reanchor(panel, {0.5f, 0.5f});
    panel->setScale(kPopInStartScale);
    auto grow = engine::sequence({engine::scaleTo(growTime, peak), engine::scaleTo(settleTime, 1)});
    grow->setTag(kPopInTag);
    panel->runAction(grow);
}
