// The battle HUD: widgets built from the battle sheet, the tool and pause buttons, the gift
// boxes and the one-finger drag of the hero.
#include "layers/ControlLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/action/FrameActions.h"
#include "engine/core/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RadialProgress.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PictureWidget.h"
#include "layers/GameLayer.h"
#include "objects/Hero.h"
#include "ui/GiftBox.h"
#include "ui/Pause.h"
#include "ui/TextOutline.h"
#include "util/LightSkin.h"
#include "util/ShowGiftPackage.h"
#include "util/ShowTip.h"

namespace {

// Builds the battle's on-screen controls in the constructor and afterwards only changes them.
// Values come in from game code through the update and show methods, which write to widgets
// remembered as plain pointers while the node tree holds them. Input goes the other way: a tracked
// finger moves the hero, and button presses act on the game layer, the stock or a popup. Two
// pieces of state decide what input counts: _touchable gates the buttons, and _touchId names the
// one finger that steers and also blocks the pause button. For a boss, showBossHpBar must run
// before the updates, since it resets the bar index they lower.
const char* const kFont = "微软雅黑";

engine::Size screenSize() { return engine::Director::get().visibleSize(); }

// With no game layer this counts as not paused.
bool directorPaused() { return g_gameLayer && g_gameLayer->_pause; }

// Without a data manager the stock reads as 0, so a tool press takes the out-of-stock path.
int toolNum(const char* key) { return g_dm ? g_dm->getToolNum(key) : 0; }

}  // namespace

ControlLayer::ControlLayer() {
    g_controlLayer = this;

    _listener = engine::makeRef<engine::TouchListener>();
    _listener->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    _listener->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    _listener->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    _listener->onCancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    addTouchListener(_listener);

    initUI();
    initGiftPoint();
}

ControlLayer::~ControlLayer() {
    // A newer layer may have taken over the global before this one is destroyed; clearing it
    // without the test would lose that newer layer.
    if (g_controlLayer == this) g_controlLayer = nullptr;
}

void ControlLayer::onEnter() { engine::log("[ControlLayer:onEnter]:"); }

void ControlLayer::onExit() { engine::log("[ControlLayer:onExit]:"); }

// Fills the caller's tool and label by reference and returns the button so that the caller can
// attach its handler. With the anchor at {1, 0}, pos is the button's lower right corner.
engine::Button* ControlLayer::addToolButton(const char* frame, engine::Vec2 pos, ToolButton& tool,
                                            engine::Label*& label) {
    auto button = engine::Button::create(engine::PictureRef::frame(frame));
    button->setAnchorPoint({1, 0});
    button->setPosition(pos);
    addChild(button);
    engine::Size bs = button->contentSize();

    auto progress = engine::RadialProgress::create(std::string("#run/btn_mask.png"));
    progress->setMidpoint({0.5f, 0.5f});
    progress->setPercentage(0);
    progress->setPosition(bs.width / 2, bs.height / 2);
    float ow = progress->contentSize().width;
    float scale = ow > 0 ? bs.width / ow : 1;  // a missing mask frame has no size
    // The mask is stretched to the button's width: a 90 wide button over a 60 wide mask gives 1.5.
    // The negative x scale mirrors it, so the sweep turns the opposite way round.
    progress->setScale(-scale, scale);
    button->addChild(progress);

    auto badge = engine::Sprite::create("#run/number_frame.png");
    badge->setPosition(bs.width - 15, bs.height - 15);
    button->addChild(badge);
    auto text = engine::Label::create("0", kFont, 14);
    text->setColor({255, 255, 255});
    engine::Size badgeSize = badge->contentSize();
    text->setPosition(badgeSize.width / 2, badgeSize.height / 2);
    badge->addChild(text);

    // These pointers own nothing; they are good for as long as the widgets stay in the tree.
    tool.button = button.get();
    tool.progress = progress.get();
    tool.enable = true;
    label = text.get();
    return button.get();
}

void ControlLayer::initUI() {
    engine::Size screen = screenSize();
    const float W = screen.width, H = screen.height;

    auto hpBg = engine::Sprite::create("#run/hero_progress_bg.png");
    hpBg->setAnchorPoint({0, 1});
    hpBg->setPosition(10, H - 10);
    addChild(hpBg);
    auto hpBar = engine::ProgressBar::create(engine::PictureRef::frame("run/hero_progress.png"));
    hpBar->setDirection(engine::ProgressBar::Right);
    hpBar->setPercent(100);
    engine::Size bgSize = hpBg->contentSize();
    hpBar->setPosition(bgSize.width / 2 + 22, bgSize.height / 2 - 1);
    hpBg->addChild(hpBar);
    _heroHpBar = hpBar.get();

    auto pause = engine::Button::create(engine::PictureRef::frame("run/pause.png"));
    pause->setAnchorPoint({1, 1});
    pause->setPosition(W - 10, H - 10);
    pause->setTouchHandler([this](engine::Widget* sender, engine::TouchPhase phase) {
        onPauseBtnClicked(sender, phase);
    });
    addChild(pause);
    _pauseButton = pause.get();

    addToolButton("run/kill.png", {W - 130, 20}, _kill, _labelKill)
        ->setTouchHandler([this](engine::Widget* sender, engine::TouchPhase phase) {
            onKillBtnClicked(sender, phase);
        });
    addToolButton("run/protect.png", {W - 20, 120}, _protect, _labelProtect)
        ->setTouchHandler([this](engine::Widget* sender, engine::TouchPhase phase) {
            onProtectBtnClicked(sender, phase);
        });

    auto bossBg = engine::Sprite::create("#run/boss_bar_bg.png");
    bossBg->setPosition(W / 2, 100);
    bossBg->setVisible(false);
    addChild(bossBg);
    _bossHpBarBg = bossBg.get();
    engine::Size bossSize = bossBg->contentSize();
    // The bar number is also its z-order, so bar 5 lies on top and each bar, as it drains,
    // uncovers the one below it.
    for (int i = 1; i <= MAX_HP_BAR_NUM; ++i) {
        auto bar = engine::ProgressBar::create(
            engine::PictureRef::frame("run/boss_bar" + std::to_string(i) + ".png"));
        bar->setDirection(engine::ProgressBar::Right);
        bar->setPercent(100);
        bar->setPosition(bossSize.width / 2, bossSize.height / 2);
        bossBg->addChild(bar, i);
        _bossHpBar[i - 1] = bar.get();
    }

    // Must come after both addToolButton calls, which set the labels; before them the updates
    // would do nothing and the badges would keep their "0".
    updateKill();
    updateProtect();

    // The starting text agrees with _time = 0, which matters because setTime leaves the label
    // alone until the whole second differs.
    auto clock = engine::Label::create("游戏计时: 0", kFont, 20);
    clock->setColor({245, 145, 15});
    outlineText(*clock);
    clock->setAnchorPoint({0, 0.5f});
    clock->setPosition(15, 550);
    addChild(clock);
    Label_time = clock.get();
}

// All boxes go into a layer of their own, so that refreshPackageLayer can drop them with one
// removal. The loop number i runs from 1 to 3 and stands for pack i + 1, while the look and skin
// tables are read at i - 1.
void ControlLayer::initGiftPoint() {
    auto layer = engine::makeRef<engine::Layer>();
    addChild(layer);
    packageLayer = layer.get();

    lightSkin = {{"2", "b"}, {"1", "a"}, {"1", "a"}};
    struct BoxLook {
        const char* box;
        const char* caption;
    };
    static const BoxLook looks[3] = {{"gift2/box3.png", "gift2/box_text4.png"},
                                     {"gift2/box4.png", "gift2/box_text5.png"},
                                     {"gift2/box4.png", "gift2/box_text3.png"}};
    static const engine::Vec2 slots[3] = {{400, 580}, {550, 580}, {700, 580}};

    ensureGiftGlows();
    int slot = 0;
    for (int i = 1; i <= 3; ++i) {
        if (g_dm && g_dm->isLimitRecoverPackage(i + 1)) continue;  // taken packs leave no gap
        auto box = createGiftBox(looks[i - 1].box, looks[i - 1].caption, lightSkin[i - 1]);
        // The slot moves on only when a box is placed. If pack 2 is taken, the box for pack 3
        // lands at x 400 and the one for pack 4 at 550.
        box->setPosition(slots[slot++]);
        box->setName("gift" + std::to_string(i + 1));
        // i is captured by value, so each handler keeps its own box number after the loop ends.
        box->setTouchHandler([this, i](engine::Widget* sender, engine::TouchPhase phase) {
            onXinshouClick(sender, phase, i);
        });
        packageLayer->addChild(box);
    }
}

void ControlLayer::refreshPackageLayer() {
    // Null means that no boxes have been built yet, and then there is nothing to rebuild.
    if (!packageLayer) return;
    packageLayer->removeFromParent();
    packageLayer = nullptr;
    initGiftPoint();
}

void ControlLayer::setTouch(bool enable) {
    _touchable = enable;
    _listener->setEnabled(enable);
    // A disabled listener hears nothing of its touches, so the tracked finger's end would never
    // come: forget it now, or no drag and no pause could start after the next setTouch(true).
    if (!enable) _touchId.reset();
}

void ControlLayer::updateHp(double percent) {
    // Stored and passed on as given: nothing here limits the value, so the caller keeps it within
    // 0 to 100.
    _hpPercent = percent;
    if (_heroHpBar) _heroHpBar->setPercent(static_cast<float>(percent));
}

void ControlLayer::showBossHpBar(int num) {
    _bossBars = num;
    _bossHpBarBg->setVisible(true);
    for (int i = 1; i <= MAX_HP_BAR_NUM; ++i) {
        _bossHpBar[i - 1]->setVisible(i <= num);
        _bossHpBar[i - 1]->setPercent(100);
    }
    // Starts at the top bar whatever num is. Updates only ever lower this index, so a value left
    // at 1 by an earlier boss would keep the next boss's emptied bars from being hidden.
    _curHpBarIndex = MAX_HP_BAR_NUM;
}

void ControlLayer::hideBossHpBar() { _bossHpBarBg->setVisible(false); }

// Splits the HP evenly over the bars and finds the one being drained. With maxHp 1000 and 5 bars
// each holds 200; hp 450 gives ceil(2.25) = 3, and (450 - 400) / 200 makes bar 3 a quarter full.
// At exactly 400 the result is bar 2 at 100 %. At hp 0 the clamp holds the index at 1 with 0 %,
// and a maxHp of 0 skips the division and ends the same way.
void ControlLayer::updateBossHpBar(double maxHp, double hp, int num) {
    _bossMaxHp = maxHp;
    _bossHp = hp;
    _bossBars = num;
    // A bar count outside 1..5 would address bars the HUD does not have: it is held in range.
    num = std::clamp(num, 1, MAX_HP_BAR_NUM);
    double per = maxHp / num;
    int index = 1;
    double percent = 0;
    if (per > 0) {
        index = std::clamp(static_cast<int>(std::ceil(hp / per)), 1, num);
        percent = (hp - (index - 1) * per) / per * 100;
    }
    // One hit can cross several bars, so all those above the new index are hidden: from 5 to 3
    // hides bars 4 and 5. Bars are only taken away here; showBossHpBar is what brings them back.
    if (index < _curHpBarIndex) {
        for (int i = index + 1; i <= _curHpBarIndex; ++i) _bossHpBar[i - 1]->setVisible(false);
        _curHpBarIndex = index;
    }
    _bossHpBar[index - 1]->setPercent(static_cast<float>(percent));
}

void ControlLayer::updateKill() {
    if (_labelKill) _labelKill->setString(std::to_string(toolNum("kill")));
}

void ControlLayer::updateProtect() {
    if (_labelProtect) _labelProtect->setString(std::to_string(toolNum("protect")));
}

void ControlLayer::setTime(double num) {
    // Converting NaN or infinity to an integer is undefined, so such a time counts as 0.
    auto wholeSeconds = [](double t) {
        return std::isfinite(t) ? static_cast<long long>(std::floor(t)) : 0;
    };
    // The text is made again only on a new second.
    const long long shown = wholeSeconds(_time);
    _time = num;
    if (!Label_time) return;
    const long long seconds = wholeSeconds(num);
    if (seconds == shown) return;
    _clockText.assign("游戏计时: ");
    _clockText += std::to_string(seconds);
    Label_time->setString(_clockText);
}

// ---- drag

bool ControlLayer::onTouchBegan(const engine::Touch& touch) {
    // The id is set nowhere else, so a finger that went down during a pause, or while another was
    // steering, does not take over the hero later.
    if (!directorPaused() && !_touchId) {
        _touchId = touch.id;
        _touchPos = touch.location;
    }
    return true;  // claimed in every case, so that its end comes here
}

void ControlLayer::onTouchMoved(const engine::Touch& touch) {
    // An empty _touchId differs from every id, so this also turns away moves when no finger is
    // tracked.
    if (directorPaused() || _touchId != touch.id) return;
    Hero* hero = g_gameLayer ? g_gameLayer->_hero : nullptr;
    // A dead hero waits off the left edge for the revive offer: a drag must not bring it back.
    if (!hero || hero->_hp <= 0) return;
    engine::Size screen = screenSize();
    double w = hero->_width, h = hero->_height;
    double x = hero->_x, y = hero->_y;
    // The hero moves by the finger's step since the last event and does not jump to the finger: a
    // finger going from 300 to 310 takes a hero at 200 to 210.
    double nx = x + touch.location.x - _touchPos.x;
    double ny = y + touch.location.y - _touchPos.y;
    // For a hero 100 wide on a screen 800 wide, x stays between 25 and 775.
    nx = std::min(std::max(nx, w / 4), screen.width - w / 4);
    ny = std::min(std::max(ny, h / 4), screen.height - h / 4);
    // The wing gets the vertical step that is left after the limits, which is 0 while the hero is
    // held at the top or bottom edge.
    hero->updateWing(ny - y);
    hero->setPosition(nx, ny);
    // The finger's own place, also when the hero was held at an edge: moving back moves the
    // hero back at once.
    _touchPos = touch.location;
}

void ControlLayer::onTouchEnded(const engine::Touch& touch) {
    // Lifting any other finger leaves the steering one in place.
    if (_touchId == touch.id) _touchId.reset();
}

void ControlLayer::onTouchCancelled(const engine::Touch& touch) {
    engine::log("onTouchCancelled");
    onTouchEnded(touch);
}

// ---- buttons

void ControlLayer::onPauseBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    // A cancelled press opens the pause popup too, unlike the tool buttons, which need a completed
    // press.
    if (eventType != engine::TouchPhase::Ended && eventType != engine::TouchPhase::Cancelled)
        return;
    // No pause starts while a finger is steering the hero.
    if (!_touchable || _touchId) return;
    engine::Scene* scene = engine::Director::get().runningScene();
    // Checked before Pause(), so that the battle is not halted with no scene to put the popup on.
    if (!scene) return;
    if (g_gameLayer) g_gameLayer->Pause();
    auto popup = engine::makeRef<Pause>();
    scene->addChild(popup, 10);
    popup->showModal(true, true);
    popup->showBaseTaskUI();
}

// The cooldown is tested first: a press during it is only logged, even with no stock left, and
// neither pauses the battle nor offers a pack.
bool ControlLayer::canUseTool(const ToolButton& tool, const char* key, int pack) {
    if (!tool.enable) {
        engine::log("cd时间未到");
        return false;
    }
    if (toolNum(key) <= 0) {
        engine::log("道具数量不足");
        if (g_gameLayer) g_gameLayer->Pause();
        ShowGiftPackage(pack);
        return false;
    }
    return true;
}

// The button is released by the second step of the sequence, after the sweep has ended. If the
// overlay's actions were stopped midway, enable would stay false.
void ControlLayer::startCooldown(ToolButton& tool, double seconds) {
    tool.enable = false;
    ToolButton* t = &tool;  // a member of this layer, which outlives the overlay's actions
    tool.progress->runAction(engine::sequence(
        {engine::sweepTo(seconds, 100, 0), engine::call([t] { t->enable = true; })}));
}

void ControlLayer::onKillBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended || !_touchable) return;
    if (!canUseTool(_kill, "kill", 9)) return;
    // Locked before the effect runs, so a further press arriving during onKill() would be refused.
    _kill.enable = false;
    if (g_gameLayer) g_gameLayer->onKill();
    // The stock must drop before updateKill() reads it, or the badge would show one too many.
    if (g_dm) g_dm->addTool("kill", -1);
    engine::analytics().event("consume_bisha");
    updateKill();
    startCooldown(_kill, KILL_CD_TIME);
}

void ControlLayer::onProtectBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended || !_touchable) return;
    if (!canUseTool(_protect, "protect", 10)) return;
    // Same order as for the kill button: lock, effect, stock, badge, then the timed release.
    _protect.enable = false;
    if (g_gameLayer) g_gameLayer->onProtect();
    if (g_sm) g_sm->playSound("strengthen");
    if (g_dm) g_dm->addTool("protect", -1);
    engine::analytics().event("consume_hudun");
    updateProtect();
    startCooldown(_protect, PROTECT_CD_TIME);
}

void ControlLayer::onXinshouClick(engine::Widget* sender, engine::TouchPhase eventType, int i) {
    // Runs ahead of the tests below, so the box's feedback gets every phase, even while _touchable
    // is off.
    giftBoxPressFeedback(sender, eventType);
    if (eventType != engine::TouchPhase::Ended || !_touchable) return;
    // The boxes on screen date from the last build, so the pack may have been taken since. In that
    // case a tip is shown and the battle is not paused.
    if (g_dm && g_dm->isLimitRecoverPackage(i + 1)) {
        ShowTip("已经购买该礼包！");
        return;
    }
    if (g_gameLayer) g_gameLayer->Pause();
    ShowGiftPackage(i + 1);
}
