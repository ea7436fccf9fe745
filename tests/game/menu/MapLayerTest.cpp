// The level map: live and locked buttons, stars, boss levels, the opening page, the glow, the
// last level's star gate, and the page arrows and turns.
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "util/GrantGiftPackage.h"

using namespace menu_test;

namespace {

struct MapFixture : MenuFixture {
    UIMapLayer* openMap() {
        MainScene* s = enterMenu();
        h().runFor(0.5);             // the opening scroll comes to rest
        offers_test::closeOffer(s);  // the menu's own offer of pack 5, when it shows
        return s->MapLayer;
    }
    static engine::Button* button(UIMapLayer* map, int level) {
        auto it = map->Buttonlevel.find(level);
        return it == map->Buttonlevel.end() ? nullptr : it->second;
    }
    static std::vector<engine::Vec2> stars(engine::Node* b) {
        std::vector<engine::Vec2> out;
        for (auto* s : childrenOf<engine::Sprite>(b)) out.push_back(s->position());
        return out;
    }
    static bool glows(engine::Node* b) { return !childrenOf<engine::Armature>(b).empty(); }
    // The notice of the last level, when it shows.
    static engine::Node* notice() {
        for (const auto& c : g_MainScene->children())
            if (hasText(c.get(), "收集60颗星星开启最后关卡！")) return c.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(MapFixture, OpensOnThePageOfTheUnlockedLevel) {
    const struct {
        int unlock;
        const char* page;
        bool left, right, glow;
    } cases[] = {{1, "01", false, true, true},
                 {7, "01", false, true, true},
                 {8, "02", true, true, true},
                 {21, "03", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlock);
        g_data->unlockLevel = c.unlock;
        UIMapLayer* map = openMap();
        EXPECT_EQ(map->maxLevel, 21);
        EXPECT_EQ(map->maxPage, 3);
        EXPECT_EQ(map->PageView_map->pageCount(), 3u);
        EXPECT_EQ(map->Label_page->string(), c.page);
        EXPECT_EQ(map->leftBtn->isVisible(), c.left);
        EXPECT_EQ(map->rightBtn->isVisible(), c.right);
        ASSERT_EQ(map->Buttonlevel.size(), 21u);
        for (int lv = 1; lv <= 21; ++lv)
            EXPECT_EQ(glows(button(map, lv)), c.glow && lv == c.unlock) << lv;
    }
}

TEST_F(MapFixture, LevelsAreLiveUpToTheUnlockedOne) {
    g_data->unlockLevel = 5;
    UIMapLayer* map = openMap();
    for (int lv = 1; lv <= 21; ++lv) {
        SCOPED_TRACE(lv);
        h().log().clear();
        press(button(map, lv));
        if (lv <= 5) {
            EXPECT_EQ(countFightPops(lv), 1);
            EXPECT_EQ(countFightPops(), 1);
            EXPECT_EQ(h().log().count("[ShowGiftPackage]"), 0);
            closeFightPops();
        } else {
            EXPECT_EQ(h().log().count("[ShowGiftPackage]: 弹出礼包\t18"), 1);
            EXPECT_TRUE(offers_test::closeOffer(h().director().runningScene()));
            EXPECT_EQ(countFightPops(), 0);
        }
    }
    // A real tap on the page shown reaches the handler too.
    h().log().clear();
    h().tap(centre(button(map, 3)));
    EXPECT_EQ(countFightPops(3), 1);
    EXPECT_EQ(countFightPops(), 1);
    closeFightPops();
    h().tap(centre(button(map, 6)));
    EXPECT_EQ(h().log().count("[ShowGiftPackage]: 弹出礼包\t18"), 1);
}

TEST_F(MapFixture, NumbersBossPicturesAndStars) {
    g_data->unlockLevel = 4;
    g_data->MapStarLevel = {{"1", 2}, {"3", 5}, {"4", 1}};
    UIMapLayer* map = openMap();

    auto* number = engine::findWidget<engine::DigitText>(button(map, 1), "level");
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->string(), "01");
    EXPECT_EQ(engine::findWidget<engine::Widget>(button(map, 1), "Image_46"), nullptr);
    EXPECT_EQ(stars(button(map, 1)), (std::vector<engine::Vec2>{{55, 20}, {77, 20}}));
    EXPECT_EQ(stars(button(map, 3)), (std::vector<engine::Vec2>{{45, 20}, {66, 20}, {87, 20}}));
    EXPECT_TRUE(stars(button(map, 2)).empty());  // no stars won yet

    // Level 2 is a boss level: its picture and frame change, its children stay.
    auto* boss = engine::findWidget<engine::Picture>(button(map, 2), "Image_46");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->picture().name, "map/boss.png");
    EXPECT_EQ(button(map, 2)->picture().name, "map/bossFrame.png");
    EXPECT_EQ(stars(button(map, 4)), (std::vector<engine::Vec2>{{66, 20}}));

    // Locked levels keep the layout's look.
    auto* locked = engine::findWidget<engine::Picture>(button(map, 9), "Image_46");
    ASSERT_NE(locked, nullptr);
    EXPECT_NE(locked->picture().name, "map/boss.png");
    EXPECT_EQ(engine::findWidget<engine::Widget>(button(map, 9), "level"), nullptr);
}

TEST_F(MapFixture, LastLevelNeedsSixtyStars) {
    g_data->unlockLevel = 21;
    for (int lv = 1; lv <= 20; ++lv) g_data->MapStarLevel[std::to_string(lv)] = 3;
    g_data->MapStarLevel["20"] = 2;  // 59 in all
    UIMapLayer* map = openMap();
    EXPECT_EQ(map->totalMapStars, 59);
    EXPECT_TRUE(hasText(button(map, 21), "59/60"));
    EXPECT_EQ(stars(button(map, 21)), (std::vector<engine::Vec2>{{95, 15}}));

    press(button(map, 21));
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->localZOrder(), 10);
    EXPECT_EQ(countFightPops(), 0);
    h().runFor(0.3);
    press(button(map, 21));  // while it shows: nothing more
    int notices = 0;
    for (const auto& c : g_MainScene->children())
        if (hasText(c.get(), "收集60颗星星开启最后关卡！")) ++notices;
    EXPECT_EQ(notices, 1);
    h().runFor(0.5);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(map->mask.get(), nullptr);
    press(button(map, 21));
    EXPECT_NE(notice(), nullptr);  // shows again once gone

    // With 60 stars the level starts.
    g_data->MapStarLevel["20"] = 3;
    map = openMap();
    press(button(map, 21));
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(countFightPops(21), 1);
    EXPECT_EQ(countFightPops(), 1);
}

TEST_F(MapFixture, LockedLastLevelShowsNoTotal) {
    g_data->unlockLevel = 20;
    UIMapLayer* map = openMap();
    EXPECT_FALSE(hasText(button(map, 21), "0/60"));
    // The unlock-all pack rebuilds every button at once.
    g_data->unlockLevel = 21;
    map->initMapPageView();
    h().log().clear();
    press(button(map, 19));
    EXPECT_EQ(countFightPops(19), 1);
    EXPECT_EQ(countFightPops(), 1);
    EXPECT_TRUE(hasText(button(map, 21), "0/60"));
}

TEST_F(MapFixture, ArrowsTurnOnePageUntilTheTurnEnds) {
    g_data->unlockLevel = 1;
    UIMapLayer* map = openMap();
    h().tap(centre(map->rightBtn));
    h().tap(centre(map->rightBtn));  // the turn has not ended: ignored
    EXPECT_TRUE(map->isMapBtnClick);
    h().runFor(0.5);
    EXPECT_EQ(map->curPage, 1);
    EXPECT_EQ(map->Label_page->string(), "02");
    EXPECT_FALSE(map->isMapBtnClick);
    EXPECT_TRUE(map->leftBtn->isVisible());
    EXPECT_TRUE(map->rightBtn->isVisible());

    h().tap(centre(map->rightBtn));
    h().runFor(0.5);
    EXPECT_EQ(map->Label_page->string(), "03");
    EXPECT_FALSE(map->rightBtn->isVisible());
    h().tap(centre(map->leftBtn));
    h().runFor(0.5);
    EXPECT_EQ(map->Label_page->string(), "02");
}

TEST_F(MapFixture, DraggedTurnUpdatesThePageLabel) {
    g_data->unlockLevel = 1;
    UIMapLayer* map = openMap();
    engine::Vec2 from = map->PageView_map->convertToWorldSpace({700, 210});
    // A quarter of the width is enough to turn.
    h().touchBegin(0, from);
    for (int i = 1; i <= 8; ++i) h().touchMove(0, from - engine::Vec2(30.f * i, 0));
    h().touchEnd(0, from - engine::Vec2(240, 0));
    h().runFor(0.5);
    EXPECT_EQ(map->curPage, 1);
    EXPECT_EQ(map->Label_page->string(), "02");
    EXPECT_TRUE(map->leftBtn->isVisible());

    // A short drag settles back, still with one turn event.
    h().log().clear();
    h().touchBegin(0, from);
    h().touchMove(0, from - engine::Vec2(50, 0));
    h().touchMove(0, from - engine::Vec2(100, 0));
    h().touchEnd(0, from - engine::Vec2(100, 0));
    h().runFor(0.5);
    EXPECT_EQ(map->Label_page->string(), "02");
}

// A second finger on the map's background while the first drags from a level button is
// ignored: the drag, which took over an arrow's turn, comes to rest with its turn event and
// the arrows answer again.
TEST_F(MapFixture, ASecondFingerLeavesTheDragAndTheArrowsWorking) {
    g_data->unlockLevel = 1;
    UIMapLayer* map = openMap();
    h().tap(centre(map->rightBtn));
    ASSERT_TRUE(map->isMapBtnClick);
    const engine::Vec2 from = centre(button(map, 1));
    const engine::Vec2 between(480, 320);  // between the two rows of level buttons
    h().touchBegin(0, from);
    for (int i = 1; i <= 4; ++i) h().touchMove(0, from - engine::Vec2(30.f * i, 0));
    h().touchBegin(1, between);
    for (int i = 5; i <= 8; ++i) h().touchMove(0, from - engine::Vec2(30.f * i, 0));
    h().touchEnd(0, from - engine::Vec2(240, 0));
    h().touchEnd(1, between);
    h().runFor(0.5);
    EXPECT_FALSE(map->isMapBtnClick);
    const int page = map->curPage;
    ASSERT_LT(page, 2);
    h().tap(centre(map->rightBtn));
    h().runFor(0.5);
    EXPECT_EQ(map->curPage, page + 1);
    EXPECT_EQ(map->Label_page->string(), "0" + std::to_string(page + 2));
}

TEST_F(MapFixture, TaskHintStartsHiddenAndFollowsTheRecount) {
    UIMapLayer* map = openMap();
    ASSERT_NE(map->tasktitle, nullptr);
    EXPECT_FALSE(map->tasktitle->isVisible());
    map->TasktitleDes(true);
    EXPECT_TRUE(map->tasktitle->isVisible());
}

TEST_F(MapFixture, UnlockAllRebuildKeepsOneSetOfStarsTotalAndGlow) {
    g_data->unlockLevel = 4;
    g_data->MapStarLevel = {{"2", 3}, {"3", 1}};  // level 2 is a boss level: its children stay
    UIMapLayer* map = openMap();
    ASSERT_EQ(stars(button(map, 2)).size(), 3u);
    ASSERT_TRUE(glows(button(map, 4)));

    GrantGiftPackage(18);  // offered on a locked level; it rebuilds the map
    EXPECT_EQ(stars(button(map, 2)).size(), 3u);
    EXPECT_EQ(stars(button(map, 3)).size(), 1u);
    for (const auto& [level, b] : map->Buttonlevel) EXPECT_FALSE(glows(b)) << level;
    std::vector<std::string> texts;
    collectTexts(button(map, 21), texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"4/60"}));
    EXPECT_EQ(stars(button(map, 21)).size(), 1u);

    // Taken again with every level open: still one total and one star on the last button.
    GrantGiftPackage(18);
    texts.clear();
    collectTexts(button(map, 21), texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"4/60"}));
    EXPECT_EQ(stars(button(map, 21)).size(), 1u);
    EXPECT_EQ(stars(button(map, 2)).size(), 3u);

    // A rebuild below the last level moves the glow with the unlocked level.
    g_data->unlockLevel = 9;
    map->initMapPageView();
    int glowing = 0;
    for (const auto& [level, b] : map->Buttonlevel) glowing += glows(b) ? 1 : 0;
    EXPECT_EQ(glowing, 1);
    EXPECT_TRUE(glows(button(map, 9)));
}
