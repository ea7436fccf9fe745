// Widget trees: page view turns and their events, list view items and clones, deep clones,
// scoped lookup by name, and panels laid out again on request.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::HeadlessTest;

RefPtr<Panel> panel(Size size, std::string name = "") {
    auto p = Panel::create();
    p->setContentSize(size);
    p->setName(std::move(name));
    return p;
}

RefPtr<Picture> image(Size size, std::string name = "") {
    auto i = Picture::create();
    i->setCustomSize(size);
    i->setName(std::move(name));
    return i;
}

class PageTurns : public HeadlessTest {
protected:
    // Three pages of 400 x 300, the view at (100, 100); each page has a button at its centre.
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = h().runScene();
        view = PageView::create();
        view->setContentSize({400, 300});
        view->setPosition(100, 100);
        view->setCustomScrollThreshold(100);
        for (int i = 0; i < 3; ++i) {
            auto page = panel({400, 300});
            auto b = Button::create();
            b->setCustomSize({100, 100});
            b->setPosition(200, 150);
            b->setTouchHandler([this, i](Widget*, TouchPhase phase) {
                buttonPhases.push_back(i * 10 + static_cast<int>(phase));
            });
            page->addChild(b);
            view->addPage(page);
        }
        view->setTurnHandler([this](PageView* sender) {
            EXPECT_EQ(sender, view.get());
            turns.push_back(static_cast<int>(sender->currentPageIndex()));
        });
    }
    void drag(float fromX, float toX) {
        h().touchBegin(0, {fromX, 250});
        h().touchMove(0, {(fromX + toX) / 2, 250});
        h().touchMove(0, {toX, 250});
        h().touchEnd(0, {toX, 250});
    }
    RefPtr<Scene> scene;
    RefPtr<PageView> view;
    std::vector<int> turns;
    std::vector<int> buttonPhases;
};

TEST_F(PageTurns, AScrollToThePageAlreadyShownEndsWithOneEvent) {
    scene->addChild(view);
    view->scrollToPage(0);
    EXPECT_TRUE(turns.empty());  // never from inside the call
    h().step();
    EXPECT_EQ(turns, std::vector<int>{0});
    h().runFor(1);
    EXPECT_EQ(turns, std::vector<int>{0});
}

TEST_F(PageTurns, ACodeScrollComesToRestOnItsPageWithOneEvent) {
    scene->addChild(view);
    view->scrollToPage(2);
    EXPECT_EQ(view->currentPageIndex(), 2u);
    h().step(5);
    EXPECT_TRUE(turns.empty());  // still moving
    EXPECT_LT(view->offset(), 0);
    EXPECT_GT(view->offset(), -800);
    h().runFor(1);
    EXPECT_EQ(turns, std::vector<int>{2});
    EXPECT_EQ(view->offset(), -800);
    // Past the last page is the last page.
    view->scrollToPage(7);
    h().runFor(1);
    EXPECT_EQ(turns, (std::vector<int>{2, 2}));
}

TEST_F(PageTurns, AScrollReplacedBeforeItRestsGivesNoEvent) {
    scene->addChild(view);
    view->scrollToPage(2);
    h().step(3);
    view->scrollToPage(1);
    h().runFor(1);
    EXPECT_EQ(turns, std::vector<int>{1});
    EXPECT_EQ(view->offset(), -400);
}

TEST_F(PageTurns, AScrollAskedBeforeTheViewRunsWaitsForIt) {
    view->scrollToPage(1);
    h().runFor(1);
    EXPECT_TRUE(turns.empty());
    scene->addChild(view);
    h().runFor(1);
    EXPECT_EQ(turns, std::vector<int>{1});
}

TEST_F(PageTurns, DragsTurnPastTheThresholdAndSettleBackShortOfIt) {
    scene->addChild(view);
    struct Case {
        float from, to;
        int page;
    };
    const Case cases[] = {
        {450, 300, 1},  // 150 left: next page
        {300, 240, 1},  // 60: back to where it was
        {150, 480, 0},  // 330 right: previous page
        {300, 480, 0},  // at the first page: nothing before it
        {450, 120, 1},  // one page a drag, however long
    };
    std::vector<int> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        drag(c.from, c.to);
        h().runFor(1);
        expected.push_back(c.page);
        EXPECT_EQ(turns, expected);
        EXPECT_EQ(view->offset(), -400.0f * c.page);
    }
    // Every drag started on a page's button, which was cancelled when the drag took over.
    for (int p : buttonPhases) EXPECT_TRUE(p % 10 == 0 || p % 10 == 3) << p;
    // A tap on a button still reaches it.
    buttonPhases.clear();
    h().tap({300, 250});
    EXPECT_EQ(buttonPhases, (std::vector<int>{10, 12}));
    EXPECT_EQ(turns.size(), 5u);
}

// The view follows the first finger, which came down on a page's button: a second one, on
// the view's background or on the button of the page coming in, neither restarts the drag
// nor moves the pages, and the first drag turns the page with its one event.
TEST_F(PageTurns, ASecondFingerWhileTheFirstDragsIsIgnored) {
    scene->addChild(view);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Vec2 from = view->page(i)->convertToWorldSpace({200, 150});
        const float x0 = view->offset();
        h().touchBegin(0, from);
        h().touchMove(0, from - Vec2(70, 0));
        EXPECT_EQ(view->offset(), x0 - 70);
        const Vec2 second =
            i == 0 ? Vec2(150, 150) : view->page(i + 1)->convertToWorldSpace({200, 150});
        h().touchBegin(1, second);
        h().touchMove(1, second + Vec2(200, 0));
        EXPECT_EQ(view->offset(), x0 - 70) << "the second finger moves nothing";
        h().touchMove(0, from - Vec2(150, 0));
        EXPECT_EQ(view->offset(), x0 - 150);
        h().touchEnd(0, from - Vec2(150, 0));
        h().touchEnd(1, second + Vec2(200, 0));
        h().runFor(1);
        EXPECT_EQ(turns.size(), i + 1);
        EXPECT_EQ(view->currentPageIndex(), i + 1);
        EXPECT_EQ(view->offset(), -400.0f * static_cast<float>(i + 1));
        EXPECT_FALSE(view->isDragging());
    }
}

TEST_F(PageTurns, TheDefaultThresholdIsHalfTheWidth) {
    auto plain = PageView::create();
    plain->setContentSize({400, 300});
    plain->setPosition(100, 100);
    for (int i = 0; i < 2; ++i) plain->addPage(panel({400, 300}));
    scene->addChild(plain);
    h().touchBegin(0, {450, 250});
    h().touchMove(0, {270, 250});  // 180 < 200
    h().touchEnd(0, {270, 250});
    h().runFor(1);
    EXPECT_EQ(plain->currentPageIndex(), 0u);
    h().touchBegin(0, {450, 250});
    h().touchMove(0, {230, 250});  // 220 > 200
    h().touchEnd(0, {230, 250});
    h().runFor(1);
    EXPECT_EQ(plain->currentPageIndex(), 1u);
}

TEST(ListViewItems, ClonesOfTheModelAreIndependentAndAddressedByPosition) {
    auto list = ListView::create();
    list->setContentSize({300, 400});
    list->setItemsMargin(15);
    auto model = panel({300, 60}, "Panel_item");
    model->addChild(image({20, 20}, "Image_role"));
    model->setTouchHandler([](Widget*, TouchPhase) {});
    list->setItemModel(model);

    for (int i = 0; i < 3; ++i) list->pushBackDefaultItem()->setTag(i);
    ASSERT_EQ(list->itemCount(), 3u);
    EXPECT_EQ(list->item(3), nullptr);
    std::vector<Widget*> seen;
    for (size_t i = 0; i < 3; ++i) {
        Widget* item = list->item(i);
        ASSERT_TRUE(item);
        EXPECT_NE(item, model.get());
        for (Widget* other : seen) EXPECT_NE(item, other);
        seen.push_back(item);
        EXPECT_EQ(item->tag(), static_cast<int>(i));
        EXPECT_EQ(item->name(), "Panel_item");
        EXPECT_FALSE(item->touchHandler());
        // Placed from the top down, 60 high and 15 apart.
        EXPECT_EQ(item->position(), (Vec2{0, 400 - 60.0f - 75.0f * i}));
    }
    // Changing one clone leaves the model and the other clones alone.
    auto* icon = findWidget<Picture>(list->item(1), "Image_role");
    ASSERT_TRUE(icon);
    icon->setVisible(false);
    EXPECT_TRUE(findWidget<Picture>(list->item(0), "Image_role")->isVisible());
    EXPECT_TRUE(findWidget<Picture>(model.get(), "Image_role")->isVisible());
    EXPECT_EQ(model->parent(), nullptr);  // the model itself is never shown

    // Inserting and removing keep positions and placement in step.
    auto first = panel({300, 30}, "Panel_head");
    list->insertCustomItem(first, 0);
    EXPECT_EQ(list->item(0), first.get());
    EXPECT_EQ(list->item(1)->tag(), 0);
    EXPECT_EQ(list->indexOf(seen[2]), 3);
    EXPECT_EQ(list->item(1)->position().y, 400 - 30 - 15 - 60);
    list->removeItem(0);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(list->item(0)->tag(), 0);
    // An item the caller takes out is no item any more.
    list->item(1)->removeFromParent();
    EXPECT_EQ(list->itemCount(), 2u);
    EXPECT_EQ(list->item(1)->tag(), 2);
    list->removeAllItems();
    EXPECT_EQ(list->item(0), nullptr);
}

TEST(ListViewItems, HorizontalListsAndGravity) {
    auto list = ListView::create();
    list->setDirection(ScrollView::Direction::Horizontal);
    list->setContentSize({500, 100});
    list->setItemsMargin(20);
    for (float h : {40.0f, 100.0f}) list->pushBackCustomItem(panel({100, h}));
    EXPECT_EQ(list->item(0)->position(), (Vec2{0, 30}));  // centred by default
    EXPECT_EQ(list->item(1)->position(), (Vec2{120, 0}));
    list->setGravity(LayoutAlign::Start);  // the top of a row
    EXPECT_EQ(list->item(0)->position(), (Vec2{0, 60}));
    // Growing past the view makes it scroll; shorter lists do not.
    EXPECT_EQ(list->minOffset(), 0);
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(panel({100, 100}));
    EXPECT_EQ(list->minOffset(), 500 - (5 * 100 + 4 * 20));
}

TEST(WidgetClone, DeepCopiesWithoutHandlers) {
    auto root = panel({300, 200}, "Panel_task1");
    root->setTag(4);
    root->setPosition(10, 20);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setScale(-1, 2);
    root->setRotation(30);
    root->setOpacity(90);
    root->setColor({1, 2, 3});
    root->setVisible(false);
    root->setEnabled(false);
    root->setTouchEnabled(true);
    root->setBackgroundColor({0, 107, 126});
    root->setBackgroundColorOpacity(180);
    root->setArrange(Panel::Arrange::Vertical);
    root->setTouchHandler([](Widget*, TouchPhase) {});
    auto label = image({50, 10}, "Label_task");
    label->setTag(9);
    label->setTouchEnabled(true);
    label->setTouchHandler([](Widget*, TouchPhase) {});
    PlaceDesc place;
    place.top = 7;
    label->setPlace(place);
    root->addChild(label, 3);
    root->addChild(makeRef<Node>());  // a plain node added in code is not copied
    auto bar = ProgressBar::create();
    bar->setName("Bar");
    bar->setPercent(40);
    bar->setDirection(1);
    root->addChild(bar);

    RefPtr<Widget> copy = root->clone();
    auto* p = dynamic_cast<Panel*>(copy.get());
    ASSERT_TRUE(p);
    EXPECT_NE(p, root.get());
    EXPECT_EQ(p->name(), "Panel_task1");
    EXPECT_EQ(p->tag(), 4);
    EXPECT_EQ(p->position(), (Vec2{10, 20}));
    EXPECT_EQ(p->anchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(p->contentSize(), (Size{300, 200}));
    EXPECT_EQ(p->scaleX(), -1);
    EXPECT_EQ(p->scaleY(), 2);
    EXPECT_EQ(p->rotation(), 30);
    EXPECT_EQ(p->opacity(), 90);
    EXPECT_EQ(p->color(), (Rgb8{1, 2, 3}));
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->isEnabled());
    EXPECT_TRUE(p->isTouchEnabled());
    EXPECT_EQ(p->backgroundType(), Panel::Background::Color);
    EXPECT_EQ(p->backgroundColor(), (Rgb8{0, 107, 126}));
    EXPECT_EQ(p->backgroundColorOpacity(), 180);
    EXPECT_EQ(p->arrange(), Panel::Arrange::Vertical);
    EXPECT_FALSE(p->touchHandler());
    ASSERT_EQ(p->childCount(), 2u);

    auto* l = findWidget<Picture>(p, "Label_task");
    ASSERT_TRUE(l);
    EXPECT_NE(l, label.get());
    EXPECT_EQ(l->tag(), 9);
    EXPECT_EQ(l->localZOrder(), 3);
    EXPECT_EQ(l->contentSize(), (Size{50, 10}));
    EXPECT_TRUE(l->hasCustomSize());
    EXPECT_EQ(l->place().top, 7);
    EXPECT_FALSE(l->touchHandler());
    auto* b = findWidget<ProgressBar>(p, "Bar");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->percent(), 40);
    EXPECT_EQ(b->direction(), 1);

    // The copy is its own: changing it leaves the original alone.
    l->setName("changed");
    p->setBackgroundColorOpacity(3);
    EXPECT_EQ(label->name(), "Label_task");
    EXPECT_EQ(root->backgroundColorOpacity(), 180);
}

TEST(WidgetClone, ScrollViewsCopyTheirItemsAndPages) {
    auto list = ListView::create();
    list->setContentSize({100, 100});
    list->setItemsMargin(5);
    list->pushBackCustomItem(panel({100, 40}, "a"));
    list->pushBackCustomItem(panel({100, 40}, "b"));
    auto listCopy = refCast<ListView>(list->clone());
    ASSERT_TRUE(listCopy);
    ASSERT_EQ(listCopy->itemCount(), 2u);
    EXPECT_NE(listCopy->item(0), list->item(0));
    EXPECT_EQ(listCopy->item(1)->name(), "b");
    EXPECT_EQ(listCopy->item(1)->position(), list->item(1)->position());
    EXPECT_EQ(listCopy->itemsMargin(), 5);
    EXPECT_EQ(listCopy->container()->childCount(), 2u);
    EXPECT_EQ(listCopy->childCount(), 1u);  // one container, not two

    auto pages = PageView::create();
    pages->setContentSize({100, 100});
    pages->setCustomScrollThreshold(25);
    pages->addPage(panel({100, 100}, "p0"));
    pages->addPage(panel({100, 100}, "p1"));
    auto pagesCopy = refCast<PageView>(pages->clone());
    ASSERT_TRUE(pagesCopy);
    EXPECT_EQ(pagesCopy->pageCount(), 2u);
    EXPECT_EQ(pagesCopy->page(1)->name(), "p1");
    EXPECT_EQ(pagesCopy->page(1)->position().x, 100);
    EXPECT_EQ(pagesCopy->customScrollThreshold(), 25);
}

TEST(WidgetFind, LookupIsScopedDepthFirstInFileOrder) {
    // Panel_root
    //   Panel_gold1 { Label_num (a) }
    //   Panel_gold2 { Panel_inner { Label_num (b) }, Label_num (c) }
    //   Label_num (d)
    auto root = panel({10, 10}, "Panel_root");
    auto gold1 = panel({10, 10}, "Panel_gold1");
    auto gold2 = panel({10, 10}, "Panel_gold2");
    auto inner = panel({10, 10}, "Panel_inner");
    auto a = image({1, 1}, "Label_num"), b = image({1, 1}, "Label_num"),
         c = image({1, 1}, "Label_num"), d = image({1, 1}, "Label_num");
    gold1->addChild(a);
    inner->addChild(b);
    gold2->addChild(inner, 5);  // a higher z draws later but is still searched in file order
    gold2->addChild(c, -1);
    root->addChild(gold1);
    root->addChild(gold2);
    root->addChild(d);

    EXPECT_EQ(findWidget(root.get(), "Label_num"), a.get());
    EXPECT_EQ(findWidget(gold2.get(), "Label_num"), b.get());
    EXPECT_EQ(findWidget(inner.get(), "Label_num"), b.get());
    EXPECT_EQ(findWidget(root.get(), "Panel_gold"), nullptr);        // exact names only
    EXPECT_EQ(findWidget(root.get(), "Panel_root"), nullptr);        // below the root, not itself
    EXPECT_EQ(findWidget<Panel>(root.get(), "Label_num"), nullptr);  // found, wrong kind
    EXPECT_EQ(findWidget<Picture>(gold1.get(), "Label_num"), a.get());
    EXPECT_EQ(findWidget(nullptr, "Label_num"), nullptr);
}

TEST(PanelLayout, RowsAndColumnsAreLaidOutAgainOnRequest) {
    // A name row: picture, text, picture, with margins.
    auto row = panel({300, 40});
    row->setArrange(Panel::Arrange::Horizontal);
    auto icon = image({20, 20}), label = image({80, 30}), badge = image({10, 40});
    PlaceDesc gap;
    gap.left = 5;
    gap.right = 3;
    label->setPlace(gap);
    PlaceDesc top;
    top.align = LayoutAlign::Start;
    top.top = 2;
    badge->setPlace(top);
    row->addChild(icon);
    row->addChild(label);
    row->addChild(badge);
    row->doLayout();
    auto left = [](Node& n) { return boundsInParent(n).minX(); };
    EXPECT_EQ(left(*icon), 0);
    EXPECT_EQ(left(*label), 25);
    EXPECT_EQ(left(*badge), 108);
    EXPECT_EQ(boundsInParent(*icon).minY(), 10);  // centred on the row
    EXPECT_EQ(boundsInParent(*badge).maxY(), 38);

    // The text grows: nothing moves until the panel is asked to lay out again.
    label->setCustomSize({150, 30});
    EXPECT_EQ(left(*badge), 108);
    row->requestDoLayout();
    EXPECT_EQ(left(*badge), 178);
    // A mirrored child takes its mirrored box; a hidden one takes no room.
    icon->setScaleX(-2);
    label->setVisible(false);
    row->doLayout();
    EXPECT_EQ(left(*icon), 0);
    EXPECT_EQ(boundsInParent(*icon).maxX(), 40);
    EXPECT_EQ(left(*badge), 40);

    auto column = panel({100, 200});
    column->setArrange(Panel::Arrange::Vertical);
    auto r1 = image({50, 50}), r2 = image({60, 30});
    PlaceDesc right;
    right.align = LayoutAlign::End;
    right.top = 10;
    right.right = 4;
    r2->setPlace(right);
    column->addChild(r1);
    column->addChild(r2);
    column->doLayout();
    EXPECT_EQ(boundsInParent(*r1).maxY(), 200);
    EXPECT_EQ(boundsInParent(*r1).minX(), 25);
    EXPECT_EQ(boundsInParent(*r2).maxY(), 140);
    EXPECT_EQ(boundsInParent(*r2).maxX(), 96);
}

}  // namespace
}  // namespace engine
