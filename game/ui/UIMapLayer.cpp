// The level map's buttons, pages, arrows, star gate and the doors to the hangar and tasks.
#include "ui/UIMapLayer.h"

#include <string>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "TaskManager.h"
#include "data/LevelDefine.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"
#include "scenes/MainScene.h"
#include "ui/FightPop.h"
#include "ui/UIMainLayer.h"
#include "ui/UIRoleLayer.h"
#include "ui/UITaskLayer.h"
#include "util/ShowGiftPackage.h"

namespace {

constexpr const char* kGlowFile = "res/effect/Levelselection/Levelselection.ExportJson";

void playSound(const char* name) {
    if (g_sm) g_sm->playSound(name);
}

engine::Vec2 centreOf(const engine::Node* n) {
    engine::Size s = n->contentSize();
    return {s.width / 2, s.height / 2};
}

// Pads to two digits, so level 7 reads "07" on its button and level 12 reads "12"; a three-digit
// number passes through as it is.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// The order of the body matters: init() clones maxPage pages, clamps the opening page by maxPage
// and writes totalMapStars under the last level's button, so these must be set before it runs. The
// frame sheet is likewise added before init() creates its sprites.
UIMapLayer::UIMapLayer() {
    curPage = 0;
    maxLevel = LevelDefine::count();
    // Rounds up so that a part-filled last page still counts: 21 levels give (21 + 6) / 7 = 3
    // pages, 22 levels give 28 / 7 = 4, and an empty table gives 6 / 7 = 0.
    maxPage = (maxLevel + kLevelsPerPage - 1) / kLevelsPerPage;
    isMapBtnClick = false;
    level = 1;
    totalMapStars = g_dm ? g_dm->getTotalMapStars() : 0;
    engine::FrameCache::instance().addSheet("res/ui/img/frame.plist", "res/ui/img/frame.png");
    init();
}

// Each step builds on the one before: the page template leaves the layout, initMapPageViewnum()
// clones it into the page view, initMapPageView() binds the buttons on those clones, and then the
// opening page is chosen. If the layout fails to load, nothing is built and the widget pointers
// stay null, which the other methods test before use.
void UIMapLayer::init() {
    m_widget = addLayout("res/ui/MapLayer.ExportJson", 0, "[UIMapLayer:init]");
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();
    engine::WeakPtr<UIMapLayer> self(this);
    // Wraps a member handler so that it runs on the ended phase alone. The lambda holds the layer
    // weakly: a touch that arrives after the layer is gone does nothing, and the layer is not kept
    // alive by its own buttons.
    auto onEnded = [self](void (UIMapLayer::*fn)(engine::Widget*, engine::TouchPhase)) {
        return [self, fn](engine::Widget* sender, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (UIMapLayer* l = self.get()) (l->*fn)(sender, phase);
        };
    };

    roleBtn = engine::findWidget<engine::Panel>(root, "Panel_role");
    taskBtn = engine::findWidget<engine::Panel>(root, "Panel_task");
    if (roleBtn) roleBtn->setTouchHandler(onEnded(&UIMapLayer::OpenRoleLayerBtnClicked));
    if (taskBtn) taskBtn->setTouchHandler(onEnded(&UIMapLayer::OpenTaskLayerBtnClicked));

    if (taskBtn) {
        auto hint = engine::Sprite::create("#map/tasktitle.png");
        engine::Size s = taskBtn->contentSize();
        hint->setPosition(s.width / 2 + 40, s.height - 10);
        hint->runAction(engine::repeatForever(
            engine::sequence({engine::scaleTo(0.3, 1.1f), engine::scaleTo(0.3, 0.9f)})));
        // The hint pulses between 1.1 and 0.9 of its size, 0.6 s a cycle. It starts hidden, and
        // TasktitleDes() changes its visibility without touching the action.
        hint->setVisible(false);
        taskBtn->addChild(hint);
        tasktitle = hint.get();
    }

    Label_page = engine::findWidget<engine::DigitText>(root, "AtlasLabel_page");
    Label_level = engine::findWidget<engine::DigitText>(root, "AtlasLabel_level");
    if (Label_level) Label_level->setVisible(false);

    PageView_map = engine::findWidget<engine::PageView>(root, "PageView_map");
    if (PageView_map) {
        PageView_map->setTurnHandler([self](engine::PageView*) {
            if (UIMapLayer* l = self.get()) l->pageViewEvent();
        });
        PageView_map->setCustomScrollThreshold(PageView_map->contentSize().width / 4);
    }
    if (auto* page = engine::findWidget<engine::Widget>(root, "Panel_level")) {
        // The layer takes its own reference before the template leaves its parent, because the
        // parent's reference may be the last one and initMapPageViewnum() still has to clone the
        // widget.
        Panel_level = engine::RefPtr<engine::Widget>(page);
        page->removeFromParent();
    }
    initMapPageViewnum();

    initMapPageView();

    leftBtn = engine::findWidget<engine::Button>(root, "Button_left");
    rightBtn = engine::findWidget<engine::Button>(root, "Button_right");
    if (leftBtn) leftBtn->setTouchHandler(onEnded(&UIMapLayer::onLeftBtnClicked));
    if (rightBtn) rightBtn->setTouchHandler(onEnded(&UIMapLayer::onRightBtnClicked));
    int unlockLevel = g_data ? g_data->unlockLevel : 1;
    // Taking 1 off first keeps the seventh level on the first page: level 7 gives 6 / 7 = 0, level
    // 8 gives 7 / 7 = 1. The clamps below cover a value past the table, such as 22 with three
    // pages, which gives 3 and becomes 2, and a map with no pages, which stays at 0.
    curPage = (unlockLevel - 1) / kLevelsPerPage;
    if (curPage < 0) curPage = 0;
    if (curPage > maxPage - 1) curPage = maxPage > 0 ? maxPage - 1 : 0;
    if (PageView_map) PageView_map->scrollToPage(static_cast<size_t>(curPage));

    // Sets the arrows for the opening page at once; the page view's turn event would do it later,
    // when the scroll ends.
    showMapButton();

    // The recount lights the hint of the scene's map, which this one becomes only once built.
    TasktitleDes(g_tm && g_tm->CountNum() > 0);
}

// Meant to run once per layer: each call appends maxPage more clones, while initMapPageView() can
// be repeated over the same pages.
void UIMapLayer::initMapPageViewnum() {
    if (!PageView_map || !Panel_level) return;
    for (int i = 0; i < maxPage; ++i) {
        engine::RefPtr<engine::Widget> page = Panel_level->clone();
        page->setVisible(true);
        PageView_map->addPage(page);
    }
}

// Walks the pages with the member level as a running counter, so button j of page i (from 0) gets
// level i * 7 + j; the third button of the second page is level 10. Touch handlers are set again
// on each build, which is how a button that was locked becomes live after unlockLevel has risen.
void UIMapLayer::initMapPageView() {
    if (m_widget) {
        Label_level = engine::findWidget<engine::DigitText>(m_widget.get(), "AtlasLabel_level");
        if (Label_level) Label_level->setVisible(false);
    }
    // A rebuild (the unlock-all pack) starts from the bare buttons: what the last build added
    // goes first, or boss levels would show their stars twice and the glow stay behind.
    for (const engine::WeakPtr<engine::Node>& added : _decorations)
        if (engine::Node* n = added.get()) n->removeFromParent();
    _decorations.clear();
    Buttonlevel.clear();
    level = 1;
    if (!PageView_map || !g_data) return;
    const int unlockLevel = g_data->unlockLevel;
    engine::WeakPtr<UIMapLayer> self(this);
    for (size_t i = 0; i < PageView_map->pageCount(); ++i) {
        engine::Widget* page = PageView_map->page(i);
        for (int j = 1; j <= kLevelsPerPage && level <= maxLevel; ++j) {
            auto* button =
                engine::findWidget<engine::Button>(page, "Button_lv" + std::to_string(j));
            if (!button) {
                engine::log("[UIMapLayer:initMapPageView]: 没有按钮", level);
                // A missing button still uses up its number, so the later ones keep theirs:
                // without Button_lv3 on the first page, Button_lv4 is still level 4. Buttonlevel
                // gets no entry for the gap.
                ++level;
                continue;
            }
            Buttonlevel[level] = button;
            // The tap handler needs its own copy, since level moves on with the loop and is past
            // this button by the time it is tapped.
            const int lv = level;
            if (level <= unlockLevel) {
                const LevelInfo* row = LevelDefine::find(level);
                if (row && row->boss) {
                    if (auto* image = engine::findWidget<engine::Picture>(button, "Image_46"))
                        image->loadTexture("map/boss.png");
                    // A boss button keeps its children, because its picture is one of them. Stars
                    // added to it are therefore removed through _decorations and not by emptying
                    // the button.
                    button->loadTextureNormal("map/bossFrame.png");
                } else {
                    // Emptying the button also drops the number clone of an earlier build, so that
                    // clone need not be listed in _decorations. It must happen before addStar(),
                    // or the new stars would go too.
                    button->removeAllChildren();
                    if (Label_level) {
                        engine::RefPtr<engine::Widget> number = Label_level->clone();
                        number->setPosition(centreOf(button));
                        number->setVisible(true);
                        number->setName("level");
                        if (auto* atlas = dynamic_cast<engine::DigitText*>(number.get()))
                            atlas->setString(twoDigits(level));
                        button->addChild(number);
                    }
                }
                button->setTouchHandler([self, lv](engine::Widget*, engine::TouchPhase phase) {
                    if (phase != engine::TouchPhase::Ended) return;
                    if (UIMapLayer* l = self.get()) l->onGameStart(lv);
                });
                if (level == maxLevel) {
                    addUnLockStar(button);
                    // The last level shows the star total, not its own stars; nothing follows.
                    ++level;
                    break;
                }
                // Star counts are keyed by the level number as text, "12" for level 12. A level
                // without an entry gets no stars.
                auto stars = g_data->MapStarLevel.find(std::to_string(level));
                if (stars != g_data->MapStarLevel.end()) addStar(button, stars->second);
            } else {
                button->setTouchHandler([](engine::Widget*, engine::TouchPhase phase) {
                    if (phase == engine::TouchPhase::Ended) ShowGiftPackage(18);
                });
            }
            ++level;
        }
    }
    // Has to follow the loop, since the glow finds its button through Buttonlevel. Once the last
    // level is unlocked no glow is added.
    if (unlockLevel < maxLevel) levelSelectArmature();
}

void UIMapLayer::addStar(engine::Widget* button, int n) {
    static const std::vector<std::vector<engine::Vec2>> kPlaces = {
        {{66, 20}}, {{55, 20}, {77, 20}}, {{45, 20}, {66, 20}, {87, 20}}};
    if (!button || n <= 0) return;
    // Row n - 1 holds the places for n stars: two stars stand at x 55 and 77, either side of 66,
    // where a single star stands. Counts above 3 are drawn as 3, and the test above keeps 0 from
    // giving index -1.
    for (engine::Vec2 p : kPlaces[static_cast<size_t>(n > 3 ? 3 : n) - 1]) {
        auto star = engine::Sprite::create("#map/star.png");
        star->setPosition(p);
        button->addChild(star, 1);
        _decorations.emplace_back(star.get());
    }
}

void UIMapLayer::addUnLockStar(engine::Widget* button) {
    if (!button) return;
    auto star = engine::Sprite::create("#map/star.png");
    star->setPosition(95, 15);
    button->addChild(star, 1);
    _decorations.emplace_back(star.get());
    // The "/60" is plain text, as is the 60 in the notice of onGameStart(); the gate itself
    // compares with kLastLevelStars, so the three must change together.
    auto text = engine::Label::create(std::to_string(totalMapStars) + "/60", "微软雅黑", 20);
    text->setColor({250, 250, 250});
    text->setPosition(60, 15);
    button->addChild(text, 1);
    _decorations.emplace_back(text.get());
}

void UIMapLayer::levelSelectArmature() {
    if (!g_data) return;
    auto found = Buttonlevel.find(g_data->unlockLevel);
    if (found == Buttonlevel.end()) return;
    auto& cache = engine::SkeletonStore::instance();
    cache.removeFile(kGlowFile);
    cache.addFile(kGlowFile);
    auto glow = engine::Armature::create("Levelselection");
    if (!glow) {
        engine::log("[UIMapLayer:levelSelectArmature]: 没有动画 Levelselection");
        return;
    }
    glow->play("Levelselection");
    glow->setPosition(centreOf(found->second));
    glow->setScale(0.92f);
    found->second->addChild(glow, 1);
    _decorations.emplace_back(glow.get());
}

// Swipes and arrow presses both end here. The page view's own index replaces curPage, the label
// shows it counted from one (index 0 reads "01"), and clearing isMapBtnClick lets the arrows work
// again.
void UIMapLayer::pageViewEvent() {
    if (!PageView_map) return;
    curPage = static_cast<int>(PageView_map->currentPageIndex());
    if (Label_page) Label_page->setString("0" + std::to_string(curPage + 1));
    showMapButton();
    isMapBtnClick = false;
}

// Shows both arrows, then hides the one that leads nowhere: of three pages, index 0 hides the
// left, 1 hides neither and 2 hides the right.
void UIMapLayer::showMapButton() {
    if (!leftBtn || !rightBtn) return;
    leftBtn->setVisible(true);
    rightBtn->setVisible(true);
    if (curPage >= maxPage - 1) {
        rightBtn->setVisible(false);
    } else if (curPage <= 0) {
        leftBtn->setVisible(false);
    }
}

// curPage moves at once, before the view has scrolled. Without isMapBtnClick, quick presses would
// run curPage ahead of the page on screen.
void UIMapLayer::onLeftBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended || isMapBtnClick || curPage <= 0) return;
    playSound("sure");
    --curPage;
    if (PageView_map) PageView_map->scrollToPage(static_cast<size_t>(curPage));
    isMapBtnClick = true;
}

void UIMapLayer::onRightBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended || isMapBtnClick || curPage >= maxPage - 1) return;
    playSound("sure");
    ++curPage;
    if (PageView_map) PageView_map->scrollToPage(static_cast<size_t>(curPage));
    isMapBtnClick = true;
}

void UIMapLayer::OpenRoleLayerBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended) return;
    playSound("select");
    if (g_MainScene && g_MainScene->MainLayer && g_MainScene->RoleLayer) {
        g_MainScene->MainLayer->CurLayer = g_MainScene->RoleLayer;
        g_MainScene->RoleLayer->Show(true);
    }
    // Hiding the map also brings up the top bar's back button, through Show().
    Show(false);
}

void UIMapLayer::OpenTaskLayerBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended) return;
    playSound("select");
    if (g_MainScene && g_MainScene->MainLayer && g_MainScene->TaskLayer) {
        g_MainScene->MainLayer->CurLayer = g_MainScene->TaskLayer;
        g_MainScene->TaskLayer->Show(true);
    }
    Show(false);
}

// The star gate applies to the last level alone: 59 stars bring the notice, 60 the popup. Other
// levels go straight to the popup.
void UIMapLayer::onGameStart(int lv) {
    if (lv == maxLevel && totalMapStars < kLastLevelStars) {
        if (mask.get() || !g_MainScene) return;
        engine::Size screen = engine::Director::get().visibleSize();
        auto notice = engine::Panel::create();
        notice->setContentSize({300, 50});
        notice->setAnchorPoint({0.5f, 0.5f});
        notice->setBackgroundColor({25, 25, 25});
        notice->setBackgroundColorOpacity(100);
        notice->setPosition(screen.width / 2, screen.height / 2);
        auto text = engine::Label::create("收集60颗星星开启最后关卡！", "微软雅黑", 22);
        text->setColor({250, 250, 250});
        text->setPosition(150, 25);
        notice->addChild(text);
        notice->setScale(0);
        g_MainScene->addChild(notice, 10);
        mask = engine::WeakPtr<engine::Panel>(notice.get());
        engine::WeakPtr<UIMapLayer> self(this);
        // A plain pointer is enough, since the action runs on the notice itself; an owning one
        // would make the notice hold itself through its own action. The map is held weakly because
        // the notice hangs on the scene and can outlast it.
        engine::Panel* raw = notice.get();
        notice->runAction(engine::sequence(
            {engine::scaleTo(0.2, 1), engine::delay(0.5), engine::call([self, raw] {
                 if (UIMapLayer* l = self.get()) l->mask = {};
                 raw->removeFromParent();
             })}));
        return;
    }
    playSound("sure");
    if (!g_MainScene) return;
    auto pop = FightPop::create(engine::Json{{"level", lv}});
    g_MainScene->addChild(pop, 10);
    pop->showModal(true);
}

void UIMapLayer::TasktitleDes(bool isShow) {
    if (tasktitle) tasktitle->setVisible(isShow);
}

void UIMapLayer::Show(bool isShow, bool, bool) {
    setVisible(isShow);
    setTouchEnabled(isShow);
    if (g_MainScene && g_MainScene->MainLayer && g_MainScene->MainLayer->backBtn)
        g_MainScene->MainLayer->backBtn->setVisible(!isShow);
}

void UIMapLayer::onEnter() { Base::onEnter(); }

void UIMapLayer::onExit() { Base::onExit(); }
