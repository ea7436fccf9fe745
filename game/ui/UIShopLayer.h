// The menu's shop: three tabs (gold, power, tools), each a page of rows whose buy buttons grant a
// gift pack at once, without the offer popup.
//
// Contract:
// - Construction loads "res/ui/ShopLayer.ExportJson" and builds the tabs and the three pages
//   from ShopDefine: tab 1 (gold) selected, its page shown, the others hidden. MainScene makes
//   it hidden; the top bar shows it (Show) and selects a tab (ChooseTpyeBtnClicked).
// - Buy buttons act on the ended phase: gold rows grant packs 11 to 13, the tool rows 9 and
//   10, the tool-pack panel 8, the power rows 7 (20 power) and 14 (unlimited). A power row
//   whose pack is in the one-time record shows the tip "已经购买了无限体力！" instead.
// - Selecting the gold tab offers pack 6, the power tab pack 7, 0.3 s later (an action of this
//   layer, which stays in the scene while hidden). A tap on the tab already selected does
//   nothing; a call from code (no sender) selects it again in full, offer included.
// - The selected tab survives hiding.
#pragma once

#include <vector>

#include "data/ShopDefine.h"
#include "engine/input/Touch.h"
#include "engine/render/Frame.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "ui/Base.h"

class UIShopLayer : public Base {
public:
    static constexpr int kTabs = 3;  // 1 gold, 2 power, 3 tools
    static constexpr int kSlotsPerItem = 3;

    UIShopLayer();
    static engine::RefPtr<UIShopLayer> create() { return engine::makeRef<UIShopLayer>(); }

    void init();
    void initTypeListView();
    // Selects tab `type` (1 to 3) on the ended phase; see the contract for the sender.
    void ChooseTpyeBtnClicked(engine::Widget* sender, engine::TouchPhase eventType, int type);
    void initGoldListView();
    void GoldBuyBtnClicked(engine::Widget* sender, engine::TouchPhase eventType, int row);
    // The tools page ("xinpian"): the kill and shield rows, then the tool-pack panel.
    void initXinpianListView();
    // row 1 kill tools, 2 shield tools, 0 the tool-pack panel.
    void GiftBuyBtnClicked(engine::Widget* sender, engine::TouchPhase eventType, int row);
    void initPowerListView();
    void PowerBuyBtnClicked(engine::Widget* sender, engine::TouchPhase eventType, int row);
    void Show(bool isShow, bool unused1 = false, bool unused2 = false) override;
    void onEnter() override;
    void onExit() override;

    // The pack a buy button grants: page 1 gold, 2 power, 3 tools; row 0 of the tools page is
    // the tool-pack panel. 0 for a row the shop does not sell.
    static int packFor(int page, int row);

    int curType = 1;
    engine::Widget* curTypeItemBtn = nullptr;
    std::vector<engine::Panel*> typeBtns;          // the tab items, tab 1 first
    std::vector<engine::ListView*> shopViewLists;  // the pages, tab 1 first
    const std::vector<ShopRow>* goldConfig = nullptr;
    const std::vector<ShopRow>* jewelConfig = nullptr;
    const std::vector<ShopRow>* powerConfig = nullptr;
    engine::RefPtr<engine::Widget> m_widget;
    engine::RefPtr<engine::Widget> Panel_bag;  // the tool-pack panel, out of the layout
    engine::Panel* Panel_shop = nullptr;

private:
    using BuyFn = void (UIShopLayer::*)(engine::Widget*, engine::TouchPhase, int);
    // Fills a page with ceil(n / 3) clones of the row model; `fill` dresses each shown slot
    // (its row, counted from 1) and the slot's "Panel_Buy" calls `buy` with the row.
    template <typename Fill>
    void fillPage(engine::ListView* page, const std::vector<ShopRow>& rows, BuyFn buy, Fill fill);
    void markTab(int type, bool selected);
    void offerOf(int type);

    engine::RefPtr<engine::Widget> _tabModel;  // "Panel_typeitem", out of the layout
    engine::RefPtr<engine::Widget> _rowModel;  // "Panel_Good", out of the layout
};
