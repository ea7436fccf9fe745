// The hangar: the menu's content layer where the player browses fighters, weapons and armour
// on three tabs, sees the selected fighter in a live preview wearing its weapon and armour, and
// buys, upgrades and equips the selected item in the detail panel beside it.
//
// Contract:
// - MainScene makes one, hidden; it lives as long as the scene. Selections, the current tab and
//   the preview survive hiding. Show() sets visibility and touch (not the enabled flag) and
//   pops "Panel_role" in.
// - Lists: every id of its table with a level-1 row (an id without one is skipped with a log
//   line), ordered by the level-1 row's `sort`, less 100 when owned, so owned ids come first.
//   The list views get their items once, at construction; later fills rewrite them in place.
//   A list is re-sorted only after a purchase and after a gift pack grants that kind.
// - Rows: an item's row is its row at the owned level, level 1 when not owned. A row missing
//   there gives a log line and leaves that part of the screen out (the icon, the detail's
//   values, the skin); buying or upgrading such an item does nothing but log.
// - Preview: rebuilt (files dropped and reloaded) on construction, a fighter selection and the
//   fighter tab, always wearing the equipped weapon and armour; the weapon and armour tabs put
//   the selected piece on it instead. A fighter without a "weapon" bone, or a missing fighter
//   resource, logs one line and shows without that part.
// - Money: a purchase or an upgrade never spends gold the record lacks: with gold below the
//   price, pack 6 (the gold offer) is offered and the record is unchanged. After a purchase,
//   an upgrade and the one-click maximum, onInventoryChanged() runs (see MainScene.h). Only
//   an owned item can be equipped (the record's current pieces are always owned ones).
// - Touch handlers act on the ended phase; the tabs and buttons also scale on the began one.
//   Code calls them with TouchPhase::Ended and the widget as sender (a tab its own panel); a
//   null sender stands for the handler's own widget.
#pragma once

#include <string>
#include <vector>

#include "data/StatisticsTables.h"
#include "engine/input/Touch.h"
#include "engine/render/Frame.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "ui/Base.h"

// One entry of a hangar list.
struct HangarEntry {
    std::string id;
    int order = 0;     // the level-1 row's sort, less 100 when owned
    std::string name;  // the level-1 row's roleName or equipName
};

// What the detail panel shows for the selected item of a tab, and which buttons it offers.
struct HangarItemView {
    bool valid = false;  // false: the item's row is missing; nothing to show or do
    std::string id;
    bool owned = false;
    bool equipped = false;
    int level = 1;     // the shown level (owned level, or 1)
    int maxLevel = 1;  // fighters: their number of level rows; gear: the row's maxLevel
    bool hasNext = false;
    std::string name;
    int color = 0;
    int evaluate = 0;
    double atk = 0, hp = 0;
    double nextAtk = 0, nextHp = 0;
    std::string aspd, wingName, description;
    int price = 0;  // owned: levelPrice; not owned: buyPrice

    bool atMax() const { return owned && level >= maxLevel; }
    bool showsPrice() const { return !owned || !atMax(); }
    bool showsEquip() const { return owned && !equipped; }
    bool showsOneClick() const { return owned && !atMax(); }
};

class UIRoleLayer : public Base {
public:
    // Tabs (curTypeId).
    static constexpr int kFighters = 1;
    static constexpr int kWeapons = 2;
    static constexpr int kArmour = 3;

    explicit UIRoleLayer(const engine::Json& param = {});
    static engine::RefPtr<UIRoleLayer> create() { return engine::makeRef<UIRoleLayer>(); }

    void Show(bool isShow, bool unused1 = false, bool unused2 = false) override;
    void onEnter() override;
    void onExit() override;

    // ---- Lists and preview ------------------------------------------------------------
    void getRolelist();
    void getEquipmentList();
    void getProtectList();
    void initJitiListViewnum();
    void initWuqiListViewnum();
    void initHujiaListViewnum();
    void initJitiListView();
    void initWuqiListView();
    void initHujiaListView();
    void ChooseRoleBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void ChooseWuqiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void ChooseProtectBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onJitiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onWuqiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onHujiaBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void showCurRole();
    void showCurWuqi();
    void showCurHujia();
    // The row at the owned level (level 1 when not owned); nullptr, with a log line, when the
    // table has none.
    const RoleRow* getRoledata(const std::string& id) const;
    const EquipmentRow* getEquipmentdata(const std::string& id) const;
    const EquipmentRow* getProtectdata(const std::string& id) const;
    // A gift pack granted a piece of this kind (1, 2 or 3): its list is rebuilt and refilled
    // and the detail panel refilled.
    void refreshList(int tab);

    // ---- Detail panel (UIRoleLayerDetail.cpp) ------------------------------------------
    void initDetailView();
    void addYjmjButton();
    void showDetailData();
    void showYjmj(bool isShow);
    void onEquimentClick(engine::Widget* sender, engine::TouchPhase eventType);
    void onUpGradeClick(engine::Widget* sender, engine::TouchPhase eventType);
    // The one-click maximum, run when pack 16 is granted: the current tab's selected item, when
    // owned and below its maximum, goes to its maximum level (no gold taken).
    void YiJianManji();
    // The selected item of a tab, as the detail panel shows it.
    HangarItemView itemView(int tab) const;

    // ---- State ------------------------------------------------------------------------
    int curTypeId = kFighters;
    engine::Panel* curTypeBtn = nullptr;
    std::vector<HangarEntry> roleList, EquipmetList, ProtectList;
    std::vector<std::string> roleTable, EquipmentTable, ProtectTable;  // id by item position
    std::string curRoleId, curWuqiId, curProtectId;
    engine::Widget* curRoleSelectBtn = nullptr;
    engine::Widget* curWuqiSelectBtn = nullptr;
    engine::Widget* curProtectSelectBtn = nullptr;
    engine::ListView* curListView = nullptr;
    engine::Armature* curRoleArm = nullptr;
    engine::Armature* curWingArm = nullptr;

    // ---- Widgets ----------------------------------------------------------------------
    engine::RefPtr<engine::Widget> m_widget;
    engine::Panel* Panel_role = nullptr;
    engine::Panel* Panel_jiti = nullptr;
    engine::Panel* Panel_wuqi = nullptr;
    engine::Panel* Panel_hujia = nullptr;
    engine::ListView* ListView_jiti = nullptr;
    engine::ListView* ListView_wuqi = nullptr;
    engine::ListView* ListView_hujia = nullptr;
    engine::RefPtr<engine::Widget> Panel_item;  // the list item model, out of the layout
    engine::Panel* Panel_show = nullptr;

    engine::Panel* Panel_name = nullptr;
    engine::Text* Label_name = nullptr;
    engine::Picture* Image_level = nullptr;
    engine::DigitText* AtlasLabel_level = nullptr;
    engine::Picture* Image_type = nullptr;
    engine::Panel* Panel_atk = nullptr;
    engine::Text* Label_atk = nullptr;
    engine::Text* Label_atk_add = nullptr;
    engine::Picture* Image_14 = nullptr;
    engine::Panel* Panel_hp = nullptr;
    engine::Text* Label_hp = nullptr;
    engine::Text* Label_hp_add = nullptr;
    engine::Picture* Image_14_0 = nullptr;
    engine::Panel* Panel_speed = nullptr;
    engine::Text* Label_speed = nullptr;
    engine::Panel* Panel_wing = nullptr;
    engine::Text* Label_wing = nullptr;
    engine::Panel* Panel_des = nullptr;
    engine::Text* Label_des = nullptr;
    engine::Panel* Panel_fightNum = nullptr;
    engine::Text* Label_fightNum = nullptr;
    engine::Panel* Panel_gold = nullptr;
    engine::Text* Label_gold = nullptr;
    engine::Panel* Panel_equipment = nullptr;
    engine::Panel* Panel_upGrade = nullptr;
    engine::Picture* Image_upGradeText = nullptr;  // Panel_upGrade's caption
    engine::Picture* Image_unLockCondition = nullptr;
    engine::Panel* Button_yjmj = nullptr;

private:
    // A tab's or button's press: scales up on began, back on ended. True on the ended phase.
    static bool pressed(engine::Widget* button, engine::TouchPhase phase);
    // Centres a tab's or button's caption ("Image_text") on it.
    static void centreCaption(engine::Widget* panel);
    // A sound effect, when the sound manager is up.
    static void playSound(const char* name);
    void init();
    void bindTabs();
    void takeItemModel();
    // The list, position map, selection and record key of a tab.
    struct TabParts;
    TabParts parts(int tab);
    void buildList(int tab);
    void fillList(int tab);
    void setItemLook(engine::Widget* item, bool selected);
    void chooseItem(int tab, engine::Widget* sender);
    void switchTab(int tab, engine::Panel* sender, engine::TouchPhase eventType);
    void followSelection(int tab);
    void dropPreview();
    void putSkin(const char* boneName, const EquipmentRow* row);
    void buyOrUpgrade();
    void setOwnedLevel(int tab, const std::string& id, int level);
};
