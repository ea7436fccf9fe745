// The shop's tabs, pages and buy buttons.
#include "ui/UIShopLayer.h"

#include <string>

#include "DataManager.h"
#include "Global.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "util/GrantGiftPackage.h"
#include "util/ShowGiftPackage.h"
#include "util/ShowTip.h"

using engine::findWidget;

namespace {

// Builds a three-tab shop and turns a tap on a buy button into a gift pack. Tabs count from 1, and
// kTabLooks, kPages, typeBtns and shopViewLists are all read at tab - 1, so their orders have to
// agree. The constructor picks the ShopDefine tables, and init takes the templates out of the
// layout, builds the tabs and then clones the rows of each page. A buy handler carries its row
// number to packFor, which names the pack to grant. Tab changes go through ChooseTpyeBtnClicked,
// which repaints both tabs, moves curType and schedules the offer.
constexpr double kOfferDelay = 0.3;
constexpr float kTabSpacing = 12;
constexpr engine::Rgb8 kTabSelected{165, 116, 0};
constexpr engine::Rgb8 kTabIdle{0, 130, 153};

struct TabLook {
    const char* on;
    const char* off;
    int offer;  // the pack offered on selection, 0 for none
};
constexpr TabLook kTabLooks[UIShopLayer::kTabs] = {
    {"shop/GoldText1.png", "shop/GoldText2.png", 6},
    {"shop/powerText1.png", "shop/powerText2.png", 7},
    {"shop/tool1.png", "shop/tool2.png", 0},
};

// Pages by tab: the list's name and its item spacing.
struct PageLook {
    const char* list;
    float spacing;
};
constexpr PageLook kPages[UIShopLayer::kTabs] = {
    {"ListView_gold", 20}, {"ListView_Power", 20}, {"ListView_xinpian", 0}};

void setImage(engine::Widget* slot, const char* frame) {
    if (auto* icon = findWidget<engine::Picture>(slot, "Image_icon")) icon->loadTexture(frame);
}

void setNumber(engine::Widget* slot, const std::string& text) {
    if (auto* label = findWidget<engine::Text>(slot, "Label_num")) label->setString(text);
}

// Takes a named widget out of the layout and keeps it.
engine::RefPtr<engine::Widget> takeOut(engine::Widget* root, const char* name) {
    engine::Widget* w = findWidget<engine::Widget>(root, name);
    if (!w) {
        engine::log("[UIShopLayer:init]: 布局里没有", name);
        return {};
    }
    // The reference is taken before the removal, because the parent may hold the last other one
    // and the widget would be destroyed with it.
    engine::RefPtr<engine::Widget> keep(w);
    w->removeFromParent(false);
    return keep;
}

}  // namespace

// The tables are kept by pointer, not copied, and have to be set before init, since the page
// builders return early on a null table.
UIShopLayer::UIShopLayer() {
    const ShopDefinition& define = ShopDefine::shopDefine();
    goldConfig = &define.gold;
    jewelConfig = &define.jewel;
    powerConfig = &define.power;
    curType = 1;
    init();
}

// Rows count from 1, except for row 0 of page 3. On page 1, row 2 gives 10 + 2 = 12, while row 4
// gives 0 and its button does nothing. A row added to a shop table therefore needs its pack here
// too.
int UIShopLayer::packFor(int page, int row) {
    switch (page) {
        case 1:
            return row >= 1 && row <= 3 ? 10 + row : 0;
        case 2:
            return row == 1 ? 7 : row == 2 ? 14 : 0;
        case 3:
            return row == 1 ? 9 : row == 2 ? 10 : row == 0 ? 8 : 0;
        default:
            return 0;
    }
}

void UIShopLayer::init() {
    m_widget = addLayout("res/ui/ShopLayer.ExportJson", 0, "[UIShopLayer:init]");
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();
    Panel_shop = findWidget<engine::Panel>(root, "Panel_shop");
    if (auto* tabs = findWidget<engine::ListView>(root, "ListView_Typeitem"))
        tabs->setItemsMargin(kTabSpacing);
    Panel_bag = takeOut(root, "Panel_bag");
    _tabModel = takeOut(root, "Panel_typeitem");
    // Runs while shopViewLists is still empty, so selecting tab 1 there only paints the tab; the
    // loop at the end of init sets which page is visible.
    initTypeListView();
    _rowModel = takeOut(root, "Panel_Good");
    for (const PageLook& page : kPages) {
        auto* list = findWidget<engine::ListView>(root, page.list);
        if (!list) engine::log("[UIShopLayer:init]: 布局里没有", page.list);
        if (list) list->setItemsMargin(page.spacing);
        // A missing list is stored as null rather than skipped, so that the later pages keep their
        // index.
        shopViewLists.push_back(list);
    }
    initGoldListView();
    initPowerListView();
    initXinpianListView();
    for (int tab = 1; tab <= kTabs; ++tab) {
        if (engine::ListView* page = shopViewLists[static_cast<size_t>(tab - 1)])
            page->setVisible(tab == curType);
    }
}

void UIShopLayer::initTypeListView() {
    auto* tabs = findWidget<engine::ListView>(m_widget.get(), "ListView_Typeitem");
    if (!tabs || !_tabModel) return;
    tabs->setItemModel(_tabModel);
    engine::WeakPtr<UIShopLayer> self(this);
    for (int tab = 1; tab <= kTabs; ++tab) {
        auto* item = dynamic_cast<engine::Panel*>(tabs->pushBackDefaultItem());
        if (!item) return;
        typeBtns.push_back(item);
        if (auto* text = findWidget<engine::Picture>(item, "Image_text"))
            text->loadTexture(kTabLooks[tab - 1].off);
        item->setTouchEnabled(true);
        // The tab number is captured by value, so each handler keeps its own after the loop has
        // moved on.
        item->setTouchHandler([self, tab](engine::Widget* sender, engine::TouchPhase phase) {
            if (UIShopLayer* l = self.get()) l->ChooseTpyeBtnClicked(sender, phase, tab);
        });
    }
    markTab(1, true);
    curType = 1;
}

// Paints a tab as selected or idle and shows or hides its page. Tabs and pages are bounds-checked
// separately, because the first call comes before the pages exist and a page may be null.
void UIShopLayer::markTab(int type, bool selected) {
    if (type < 1 || type > static_cast<int>(typeBtns.size())) return;
    engine::Panel* item = typeBtns[static_cast<size_t>(type - 1)];
    item->setBackgroundColor(selected ? kTabSelected : kTabIdle);
    if (auto* text = findWidget<engine::Picture>(item, "Image_text"))
        text->loadTexture(selected ? kTabLooks[type - 1].on : kTabLooks[type - 1].off);
    if (selected) curTypeItemBtn = item;
    if (type <= static_cast<int>(shopViewLists.size())) {
        if (engine::ListView* page = shopViewLists[static_cast<size_t>(type - 1)])
            page->setVisible(selected);
    }
}

void UIShopLayer::ChooseTpyeBtnClicked(engine::Widget* sender, engine::TouchPhase eventType,
                                       int type) {
    if (eventType != engine::TouchPhase::Ended) return;
    // The range is checked here because offerOf indexes kTabLooks without a check of its own.
    if (type < 1 || type > kTabs) {
        engine::log("[UIShopLayer:ChooseTpyeBtnClicked]: 没有这个页签", type);
        return;
    }
    if (type == curType && sender) return;
    // The old tab is cleared before the new one is marked. When code reselects the current tab
    // both calls hit the same one, and the reverse order would leave it idle with its page hidden.
    markTab(curType, false);
    markTab(type, true);
    curType = type;
    offerOf(type);
}

// Expects a type from 1 to 3. Type 2 reads kTabLooks[1], so pack 7 is offered after the delay;
// type 3 has offer 0 and schedules nothing. The delayed call captures only the pack number, not
// the layer.
void UIShopLayer::offerOf(int type) {
    const int pack = kTabLooks[type - 1].offer;
    if (pack == 0) return;
    runAction(engine::sequence(
        {engine::delay(kOfferDelay), engine::call([pack] { ShowGiftPackage(pack); })}));
}

template <typename Fill>
void UIShopLayer::fillPage(engine::ListView* page, const std::vector<ShopRow>& rows, BuyFn buy,
                           Fill fill) {
    if (!page || !_rowModel) return;
    page->setItemModel(_rowModel);
    engine::WeakPtr<UIShopLayer> self(this);
    // Integer division rounded up: 4 rows give (4 + 2) / 3 = 2 items, and an empty table gives
    // none.
    const size_t items = (rows.size() + kSlotsPerItem - 1) / kSlotsPerItem;
    for (size_t i = 0; i < items; ++i) {
        engine::Widget* item = page->pushBackDefaultItem();
        if (!item) return;
        item->setVisible(true);
        for (int k = 1; k <= kSlotsPerItem; ++k) {
            auto* slot = findWidget<engine::Widget>(item, "Panel_Good" + std::to_string(k));
            if (!slot) continue;
            // With three slots per item, slot 1 of the second item (i = 1, k = 1) has index 3, the
            // fourth row.
            const size_t index = i * kSlotsPerItem + static_cast<size_t>(k - 1);
            // `fill` also runs for the spare slots of the last item, with a null row, so each
            // filler has to test the row before reading it.
            fill(slot, k, index < rows.size() ? &rows[index] : nullptr);
            if (index >= rows.size()) {
                slot->setVisible(false);
                continue;
            }
            // Counting from 1 matches packFor and leaves row 0 free for the tool-pack panel.
            const int row = static_cast<int>(index) + 1;
            if (auto* button = findWidget<engine::Widget>(slot, "Panel_Buy")) {
                button->setTouchEnabled(true);
                button->setTouchHandler(
                    [self, buy, row](engine::Widget* sender, engine::TouchPhase phase) {
                        if (UIShopLayer* l = self.get()) (l->*buy)(sender, phase, row);
                    });
            }
        }
    }
}

void UIShopLayer::initGoldListView() {
    if (!goldConfig || shopViewLists.empty()) return;
    fillPage(shopViewLists[0], *goldConfig, &UIShopLayer::GoldBuyBtnClicked,
             [](engine::Widget* slot, int, const ShopRow* row) {
                 setImage(slot, "map/Gold.png");
                 if (row) setNumber(slot, std::to_string(row->number));
             });
}

void UIShopLayer::initPowerListView() {
    if (!powerConfig || shopViewLists.size() < 2) return;
    fillPage(shopViewLists[1], *powerConfig, &UIShopLayer::PowerBuyBtnClicked,
             [](engine::Widget* slot, int, const ShopRow* row) {
                 setImage(slot, "map/power.png");
                 if (!row) return;
                 // A number of 0 stands for unlimited power and is shown as "+∞"; 20 is shown as
                 // "20个".
                 setNumber(slot, row->number == 0 ? "+∞" : std::to_string(row->number) + "个");
             });
}

void UIShopLayer::initXinpianListView() {
    if (!jewelConfig || shopViewLists.size() < 3) return;
    engine::ListView* page = shopViewLists[2];
    fillPage(page, *jewelConfig, &UIShopLayer::GiftBuyBtnClicked,
             [](engine::Widget* slot, int k, const ShopRow* row) {
                 if (!row) return;
                 if (auto* icon = findWidget<engine::Picture>(slot, "Image_icon")) {
                     // Picture and caption follow the slot, not the row: slot 1 is the kill tool
                     // and the other slots the shield. A fourth row would land in slot 1 again and
                     // look like a kill tool.
                     icon->loadTexture(k == 1 ? "gift2/tool1.png" : "gift2/tool2.png");
                     icon->setScale(0.7f);
                 }
                 setNumber(slot, (k == 1 ? "必杀x" : "护盾x") + std::to_string(row->number));
             });
    // Tested again because fillPage returns silently on a missing page.
    if (!page || !Panel_bag) return;
    // The page gets a clone, so the kept template stays unchanged. It is appended after the filled
    // items and therefore comes last.
    engine::RefPtr<engine::Widget> bag = Panel_bag->clone();
    bag->setVisible(true);
    if (auto* button = findWidget<engine::Widget>(bag.get(), "Panel_Buy_0")) {
        engine::WeakPtr<UIShopLayer> self(this);
        button->setTouchEnabled(true);
        // Passes row 0, which fillPage never produces, so packFor(3, 0) yields pack 8.
        button->setTouchHandler([self](engine::Widget* sender, engine::TouchPhase phase) {
            if (UIShopLayer* l = self.get()) l->GiftBuyBtnClicked(sender, phase, 0);
        });
    }
    page->pushBackCustomItem(bag);
}

void UIShopLayer::GoldBuyBtnClicked(engine::Widget*, engine::TouchPhase eventType, int row) {
    if (eventType != engine::TouchPhase::Ended) return;
    // A result of 0 ends the tap without a grant.
    if (int pack = packFor(1, row)) GrantGiftPackage(pack);
}

void UIShopLayer::GiftBuyBtnClicked(engine::Widget*, engine::TouchPhase eventType, int row) {
    if (eventType != engine::TouchPhase::Ended) return;
    if (int pack = packFor(3, row)) GrantGiftPackage(pack);
}

void UIShopLayer::PowerBuyBtnClicked(engine::Widget*, engine::TouchPhase eventType, int row) {
    if (eventType != engine::TouchPhase::Ended) return;
    const int pack = packFor(2, row);
    if (pack == 0) return;
    // Asked before granting, so a recorded one-time pack leads to the tip instead of a second
    // grant. The gold and tool handlers have no such check.
    if (g_dm && g_dm->isLimitRecoverPackage(pack)) {
        ShowTip("已经购买了无限体力！");
        return;
    }
    GrantGiftPackage(pack);
}

// Touch follows visibility, while curType and the pages are left alone. The pop-in is started on
// hiding as well as on showing.
void UIShopLayer::Show(bool isShow, bool, bool) {
    setVisible(isShow);
    setTouchEnabled(isShow);
    popIn(Panel_shop);
}

void UIShopLayer::onEnter() { Base::onEnter(); }

void UIShopLayer::onExit() { Base::onExit(); }
