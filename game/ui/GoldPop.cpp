// The message box's geometry and its three ways of closing.
#include "ui/GoldPop.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ShapeNode.h"

namespace {

// The font is looked up by this name for every label of the box, the heading as well as the button
// texts.
constexpr const char* kFont = "微软雅黑";
constexpr float kPanelW = 390, kPanelH = 215;
constexpr float kButtonW = 110, kButtonH = 40;

// The three callers pass the middle of the area to fill: bind gives 55, 20, half of a 110 by 40
// button.
engine::RefPtr<engine::Label> whiteLabel(const std::string& text, float x, float y) {
    auto label = engine::Label::create(text, kFont, 24);
    label->setColor({255, 255, 255});
    label->setPosition(x, y);
    return label;
}

}  // namespace

engine::RefPtr<GoldPop> GoldPop::create(std::optional<std::string> title,
                                        std::optional<std::vector<GoldPopOption>> option) {
    return engine::makeRef<GoldPop>(std::move(title), std::move(option));
}

// The parts are nested, so they are built in this order: the mask goes into the box, the panel
// into the mask, and makeButton needs _panel to be set already. The number of options then decides
// which buttons stay.
GoldPop::GoldPop(std::optional<std::string> title,
                 std::optional<std::vector<GoldPopOption>> option) {
    std::string heading = title ? *title : std::string("系统提示");
    std::vector<GoldPopOption> options =
        option ? *option : std::vector<GoldPopOption>{{"确定", nullptr}};
    engine::Size screen = engine::Director::get().visibleSize();

    auto mask = screenMask(100);
    // The handler belongs to a descendant of the box, so it holds the box weakly; a strong
    // reference would make a cycle that keeps the box alive.
    mask->setTouchHandler(
        [self = engine::WeakPtr<GoldPop>(this)](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (GoldPop* box = self.get()) box->Close();
        });
    addChild(mask, 2);
    _maskPanel = mask.get();

    auto panel = engine::Panel::create();
    panel->setContentSize({kPanelW, kPanelH});
    // Centres the panel: on a 960 by 640 screen it lands at 285, 212.5.
    panel->setPosition((screen.width - kPanelW) / 2, (screen.height - kPanelH) / 2);
    panel->setBackgroundColor({0, 107, 126});
    panel->setBackgroundColorOpacity(180);
    panel->setTouchEnabled(true);  // taps on the panel do not reach the mask
    mask->addChild(panel);
    _panel = panel.get();

    auto outline = engine::ShapeNode::create();
    outline->drawRect({0, 0}, {kPanelW, kPanelH}, engine::Rgba{0, 0.76f, 1, 1}, 0.5f);
    panel->addChild(outline, 4);

    // In the 390 wide panel the left button covers x 45 to 155 and the right one 245 to 355.
    _right = makeButton(245);
    _left = makeButton(45);
    panel->addChild(whiteLabel(heading, 200, 150));

    if (options.size() == 1) {
        // A single option uses the right button, moved to cover 145 to 255, so its middle lies at
        // 200 like the heading's.
        _right->setPosition(145, 25);
        bind(_right, options[0]);
        _left->setVisible(false);
    } else if (options.size() == 2) {
        // With two options their order matters: the first goes left, the second right.
        bind(_left, options[0]);
        bind(_right, options[1]);
    } else {
        _left->setVisible(false);
        _right->setVisible(false);
    }
}

engine::Panel* GoldPop::makeButton(float x) {
    auto button = engine::Panel::create();
    button->setContentSize({kButtonW, kButtonH});
    button->setPosition(x, 25);
    button->setBackgroundColor({0, 154, 177});
    button->setBackgroundColorOpacity(255);
    button->setTouchEnabled(true);
    _panel->addChild(button);
    return button.get();
}

void GoldPop::bind(engine::Panel* button, const GoldPopOption& option) {
    button->addChild(whiteLabel(option.text, 55, 20));
    // The action is copied into the handler, because the option refers to a vector that dies with
    // the constructor.
    button->setTouchHandler([self = engine::WeakPtr<GoldPop>(this), func = option.func](
                                engine::Widget*, engine::TouchPhase phase) {
        if (phase != engine::TouchPhase::Ended) return;
        if (func) func();
        // The box is looked up only after the action has run, since the action may have removed it
        // already.
        if (GoldPop* box = self.get()) box->Close();
    });
}

void GoldPop::onExit() {
    Base::onExit();
    if (_onClosed) {
        // The callback is moved out and cleared before it runs, so a second exit cannot run it
        // again, and no member is touched after the call, which may release the box.
        auto fn = std::move(_onClosed);
        _onClosed = nullptr;
        fn();
    }
}
