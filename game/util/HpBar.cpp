// The enemy level bar's layout and updates.
#include "util/HpBar.h"

#include <algorithm>
#include <string>

#include "ui/TextOutline.h"

namespace {

constexpr float kFontSize = 32;
constexpr double kGap = 5;  // between the label and the bar

// With no level given the text is "Lv:1", the same text the layout is measured with.
std::string levelText(std::optional<int> level) {
    return "Lv:" + std::to_string(level.value_or(1));
}

}  // namespace

HpBar::HpBar(const HpBarParam& param) {
    // Measured with the one-digit text of a level-1 bar.
    _level = engine::Label::create(levelText(1), "微软雅黑", kFontSize);
    _level->setColor(engine::Rgb8{0, 255, 0});
    outlineText(*_level, 3);
    _background = engine::Sprite::create("#run/enemy_progress_bg.png");
    _hpBar = engine::ProgressBar::create();
    _hpBar->loadTexture("run/enemy_progress.png");
    _hpBar->setDirection(engine::ProgressBar::Right);
    _hpBar->setAnchorPoint({0.5f, 0.5f});

    const engine::Size bg = _background->contentSize();
    const engine::Size label = _level->contentSize();
    // The bar is a child of the background, so this is the background's middle, shifted by 1 in y.
    _hpBar->setPosition(bg.width / 2, bg.height / 2 + 1);
    _background->addChild(_hpBar);

    // For example, a label 50 wide and a background 80 wide give 135. The label's centre is then
    // at -42.5 and the background's at 27.5, so their edges, at -17.5 and -12.5, leave the gap of
    // 5.
    _width = label.width + bg.width + kGap;
    _height = std::max(label.height, bg.height);
    _level->setPosition(static_cast<float>(-_width / 2 + label.width / 2), 0);
    _background->setPosition(static_cast<float>(_width / 2 - bg.width / 2), 0);
    addChild(_level);
    addChild(_background);

    // A bar made without a percent starts full; one made without a level keeps the "Lv:1" set
    // above.
    setPercent(param.percent.value_or(100));
    if (param.level) setLevel(param.level);
}

engine::RefPtr<HpBar> HpBar::create(const HpBarParam& param) {
    return engine::makeRef<HpBar>(param);
}

void HpBar::setPercent(double percent) { _hpBar->setPercent(static_cast<float>(percent)); }

// Read back from the bar itself; no second copy is kept that could drift.
double HpBar::percent() const { return _hpBar->percent(); }

void HpBar::setLevel(std::optional<int> level) { _level->setString(levelText(level)); }
