// The hangar's layer: its lists, their fill and selection, the tabs, the preview and the
// showing. The detail panel is in UIRoleLayerDetail.cpp.
#include "ui/UIRoleLayer.h"

#include <algorithm>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "data/FighterDefine.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureStore.h"
#include "engine/skeleton/SkeletonStore.h"
#include "util/ShowGiftPackage.h"

namespace {

constexpr engine::Rgb8 kTabOn{148, 122, 0};
constexpr engine::Rgb8 kTabOff{1, 142, 167};
constexpr engine::Rgb8 kNameOn{255, 255, 255};
constexpr engine::Rgb8 kNameOff{0, 155, 206};
constexpr float kItemMargin = 5;
// Puts owned entries first as long as the table's sort keys lie less than 100 apart: an owned item
// with key 30 sorts as -70, before an unowned one with key 1.
constexpr int kOwnedBonus = 100;  // taken off an owned entry's sort key

// The empty map is static because TabParts keeps a reference to it, which would dangle with a
// local one.
const std::map<std::string, OwnedLevel>& emptyOwned() {
    static const std::map<std::string, OwnedLevel> none;
    return none;
}

// Every id of a table with a level-1 row, ordered by sort key (owned first).
template <typename Row, typename NameOf>
std::vector<HangarEntry> sortedEntries(const RowsByLevel<Row>& table,
                                       const std::map<std::string, OwnedLevel>& owned,
                                       NameOf nameOf, const char* who) {
    std::vector<HangarEntry> list;
    for (const auto& [id, rows] : table) {
        auto first = rows.find(1);
        // Sort key and name come from the level-1 row even for an item owned at a higher level, so
        // an id without that row is logged and left out of the list, and no list item is made for
        // it.
        if (first == rows.end()) {
            engine::log(who, "没有1级数据", id);
            continue;
        }
        int order = first->second.sort - (owned.count(id) ? kOwnedBonus : 0);
        list.push_back({id, order, nameOf(first->second)});
    }
    // The stable sort keeps entries with equal keys in table order, so a rebuild does not shuffle
    // them.
    std::stable_sort(list.begin(), list.end(),
                     [](const HangarEntry& a, const HangarEntry& b) { return a.order < b.order; });
    return list;
}

// The sheet and image of an animation folder's pictures.
std::string animationSheet(const std::string& name, const char* ext) {
    // Appends a "0" to the folder's name for the file: name "abc" with ".png" gives
    // "res/animation/abc/abc0.png".
    return "res/animation/" + name + "/" + name + "0" + ext;
}

}  // namespace

// Turns raw touch phases into a press: Began starts the scaling and returns false, Ended scales
// back to 1 and returns true. Callers must therefore pass on Began as well as Ended, or the button
// shows no reaction.
bool UIRoleLayer::pressed(engine::Widget* button, engine::TouchPhase phase) {
    if (phase == engine::TouchPhase::Began) {
        if (button)
            button->runAction(engine::scaleTo(BUTTON_TIME, static_cast<float>(BUTTON_SCALE)));
        return false;
    }
    if (phase != engine::TouchPhase::Ended) return false;
    if (button) button->runAction(engine::scaleTo(BUTTON_TIME, 1));
    return true;
}

void UIRoleLayer::playSound(const char* name) {
    if (g_sm) g_sm->playSound(name);
}

void UIRoleLayer::centreCaption(engine::Widget* panel) {
    if (!panel) return;
    if (auto* caption = engine::findWidget<engine::Widget>(panel, "Image_text")) {
        engine::Size s = panel->contentSize();
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(s.width / 2, s.height / 2);
    }
}

// One tab's share of the layer's state, so that filling and choosing are written once for the
// three lists. The reference members alias the layer's own fields: assigning selected or
// selectedItem changes the layer, not a copy. Build it with parts() where it is needed and do not
// keep it beyond the layer.
struct UIRoleLayer::TabParts {
    std::vector<HangarEntry>& list;
    std::vector<std::string>& positions;
    std::string& selected;
    engine::Widget*& selectedItem;
    engine::ListView* view;
    const std::map<std::string, OwnedLevel>& owned;
    const std::string& equipped;
    const char* iconFolder;
    void (UIRoleLayer::*choose)(engine::Widget*, engine::TouchPhase);
};

// The lists come before init(), which makes one item per entry. Weapon and armour fall back to the
// first entry of their sorted list when the player has none equipped, so those lists must also
// exist before that test; the fighter has no such fallback. The weapon sheet is loaded ahead of
// init() because the preview built there takes its skins from the frame cache.
UIRoleLayer::UIRoleLayer(const engine::Json& param) : Base(param) {
    curTypeId = kFighters;
    getRolelist();
    curRoleId = g_data ? g_data->curRole : std::string();
    getEquipmentList();
    curWuqiId = g_data ? g_data->curWeapon : std::string();
    if (curWuqiId.empty() && !EquipmetList.empty()) curWuqiId = EquipmetList.front().id;
    getProtectList();
    curProtectId = g_data ? g_data->curProtect : std::string();
    if (curProtectId.empty() && !ProtectList.empty()) curProtectId = ProtectList.front().id;
    engine::FrameCache::instance().addSheet("res/image/weapon.plist", "res/image/weapon.png");
    init();
}

// The order is fixed: takeItemModel() gives the lists their model, the "num" calls push items made
// from it, and the fill calls write into those items. The detail view is set up before
// showDetailData() fills it. The weapon and armour lists are filled at once but stay hidden until
// switchTab() shows them.
void UIRoleLayer::init() {
    m_widget = addLayout("res/ui/RoleLayer.ExportJson", 0, "[UIRoleLayer:init]");
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();
    using engine::findWidget;
    Panel_role = findWidget<engine::Panel>(root, "Panel_role");
    Panel_show = findWidget<engine::Panel>(root, "Panel_show");
    Panel_name = findWidget<engine::Panel>(root, "Panel_name");
    Label_name = findWidget<engine::Text>(Panel_name, "Label_name");
    Image_level = findWidget<engine::Picture>(Panel_name, "Image_level");
    AtlasLabel_level = findWidget<engine::DigitText>(Panel_name, "AtlasLabel_level");
    Image_type = findWidget<engine::Picture>(Panel_name, "Image_type");
    Panel_atk = findWidget<engine::Panel>(root, "Panel_atk");
    Panel_hp = findWidget<engine::Panel>(root, "Panel_hp");
    Panel_speed = findWidget<engine::Panel>(root, "Panel_speed");
    Panel_wing = findWidget<engine::Panel>(root, "Panel_wing");
    Panel_des = findWidget<engine::Panel>(root, "Panel_des");
    Panel_fightNum = findWidget<engine::Panel>(root, "Panel_fightNum");
    ListView_jiti = findWidget<engine::ListView>(root, "ListView_jiti");
    ListView_wuqi = findWidget<engine::ListView>(root, "ListView_wuqi");
    ListView_hujia = findWidget<engine::ListView>(root, "ListView_hujia");

    bindTabs();
    takeItemModel();
    initJitiListViewnum();
    initJitiListView();
    curListView = ListView_jiti;
    initWuqiListViewnum();
    initWuqiListView();
    if (ListView_wuqi) ListView_wuqi->setVisible(false);
    initHujiaListViewnum();
    initHujiaListView();
    if (ListView_hujia) ListView_hujia->setVisible(false);

    initDetailView();
    showCurRole();
    showDetailData();
}

void UIRoleLayer::bindTabs() {
    engine::Widget* root = m_widget.get();
    Panel_jiti = engine::findWidget<engine::Panel>(root, "Panel_jiti");
    Panel_wuqi = engine::findWidget<engine::Panel>(root, "Panel_wuqi");
    Panel_hujia = engine::findWidget<engine::Panel>(root, "Panel_hujia");
    engine::WeakPtr<UIRoleLayer> self(this);
    auto bind = [&](engine::Panel* tab,
                    void (UIRoleLayer::*fn)(engine::Widget*, engine::TouchPhase)) {
        if (!tab) return;
        tab->setTouchEnabled(true);
        // Passes on every phase, since pressed() needs Began for the scaling as well as Ended for
        // the click. The weak pointer turns a touch after the layer's end into nothing.
        tab->setTouchHandler([self, fn](engine::Widget* sender, engine::TouchPhase phase) {
            if (UIRoleLayer* l = self.get()) (l->*fn)(sender, phase);
        });
        centreCaption(tab);
    };
    bind(Panel_jiti, &UIRoleLayer::onJitiBtnClicked);
    bind(Panel_wuqi, &UIRoleLayer::onWuqiBtnClicked);
    bind(Panel_hujia, &UIRoleLayer::onHujiaBtnClicked);
    if (Panel_jiti) Panel_jiti->setBackgroundColor(kTabOn);
    curTypeBtn = Panel_jiti;
}

void UIRoleLayer::takeItemModel() {
    auto* model = engine::findWidget<engine::Widget>(m_widget.get(), "Panel_item");
    if (!model) {
        engine::log("[UIRoleLayer:init]: 没有 Panel_item");
        return;
    }
    // Take the reference before removing the model from the layout, as the parent may hold the
    // last one. The layout then no longer shows the bare template, and the three lists share it as
    // their model.
    Panel_item = engine::RefPtr<engine::Widget>(model);
    model->removeFromParent();
    model->setVisible(true);
    model->setTouchEnabled(true);
    for (engine::ListView* view : {ListView_jiti, ListView_wuqi, ListView_hujia}) {
        if (!view) continue;
        view->setItemModel(Panel_item);
        view->setItemsMargin(kItemMargin);
    }
}

// ---- Lists ---------------------------------------------------------------------------------

UIRoleLayer::TabParts UIRoleLayer::parts(int tab) {
    static const std::string none;
    // Through the const pointer both arms of each conditional below are const lvalues of one type,
    // so the references in TabParts bind to the player's record itself. With a temporary in either
    // arm they would dangle.
    const PlayerRecord* d = g_data;
    switch (tab) {
        case kWeapons:
            return {EquipmetList,
                    EquipmentTable,
                    curWuqiId,
                    curWuqiSelectBtn,
                    ListView_wuqi,
                    d ? d->weaponOwnedList : emptyOwned(),
                    d ? d->curWeapon : none,
                    "equip/",
                    &UIRoleLayer::ChooseWuqiBtnClicked};
        case kArmour:
            return {ProtectList,
                    ProtectTable,
                    curProtectId,
                    curProtectSelectBtn,
                    ListView_hujia,
                    d ? d->protectOwnedList : emptyOwned(),
                    d ? d->curProtect : none,
                    "equip/",
                    &UIRoleLayer::ChooseProtectBtnClicked};
        // Any other value falls to the fighters here but to armour in buildList() and
        // followSelection(), so a new tab needs its own case in all three.
        default:
            return {roleList,
                    roleTable,
                    curRoleId,
                    curRoleSelectBtn,
                    ListView_jiti,
                    d ? d->roleOwnedList : emptyOwned(),
                    d ? d->curRole : none,
                    "role/",
                    &UIRoleLayer::ChooseRoleBtnClicked};
    }
}

// Rebuilds the entries alone, with ownership read now; the list items on screen keep their old
// content until fillList() runs. Without g_dm the list stays as it was.
void UIRoleLayer::buildList(int tab) {
    if (!g_dm) return;
    const PlayerRecord& d = g_dm->_data;
    if (tab == kFighters) {
        roleList = sortedEntries(
            g_dm->_roleList, d.roleOwnedList, [](const RoleRow& r) { return r.roleName; },
            "[UIRoleLayer:getRolelist]:");
    } else if (tab == kWeapons) {
        EquipmetList = sortedEntries(
            g_dm->_weaponList, d.weaponOwnedList, [](const EquipmentRow& r) { return r.equipName; },
            "[UIRoleLayer:getEquipmentList]:");
    } else {
        ProtectList = sortedEntries(
            g_dm->_protectList, d.protectOwnedList,
            [](const EquipmentRow& r) { return r.equipName; }, "[UIRoleLayer:getProtectList]:");
    }
}

void UIRoleLayer::getRolelist() { buildList(kFighters); }
void UIRoleLayer::getEquipmentList() { buildList(kWeapons); }
void UIRoleLayer::getProtectList() { buildList(kArmour); }

// Adds one item per entry and is called once, from init(). refreshList() reuses these items, which
// works because owning something changes an entry's order and not the number of entries.
void UIRoleLayer::initJitiListViewnum() {
    if (!ListView_jiti) return;
    for (size_t i = 0; i < roleList.size(); ++i) ListView_jiti->pushBackDefaultItem();
}
void UIRoleLayer::initWuqiListViewnum() {
    if (!ListView_wuqi) return;
    for (size_t i = 0; i < EquipmetList.size(); ++i) ListView_wuqi->pushBackDefaultItem();
}
void UIRoleLayer::initHujiaListViewnum() {
    if (!ListView_hujia) return;
    for (size_t i = 0; i < ProtectList.size(); ++i) ListView_hujia->pushBackDefaultItem();
}

void UIRoleLayer::initJitiListView() { fillList(kFighters); }
void UIRoleLayer::initWuqiListView() { fillList(kWeapons); }
void UIRoleLayer::initHujiaListView() { fillList(kArmour); }

// Selected and unselected differ in the cover, the name colour and the frame picture. All three
// are set both ways, so the call can be repeated on an item in either state.
void UIRoleLayer::setItemLook(engine::Widget* item, bool selected) {
    if (!item) return;
    if (auto* cover = engine::findWidget<engine::Widget>(item, "Panel_unRole"))
        cover->setVisible(!selected);
    if (auto* name = engine::findWidget<engine::Text>(item, "Label_name"))
        name->setColor(selected ? kNameOn : kNameOff);
    if (auto* panel = dynamic_cast<engine::Panel*>(item))
        panel->setBackgroundPicture(
            engine::PictureRef::frame(selected ? "role/CurRoleFrame.png" : "role/RoleFrame.png"));
}

// Writes entry i into item i and sets i as the item's tag; chooseItem() uses the tag to find the
// id in positions. Both must follow the current order of the list, so run this after each
// buildList(). It can run again on the same items, since texts, badges and handlers are all set
// anew.
void UIRoleLayer::fillList(int tab) {
    TabParts p = parts(tab);
    p.positions.clear();
    if (!p.view) return;
    engine::WeakPtr<UIRoleLayer> self(this);
    auto choose = p.choose;
    for (size_t i = 0; i < p.list.size(); ++i) {
        engine::Widget* item = p.view->item(i);
        // Stopping here keeps positions as long as the number of items filled, so a tag never
        // points past it.
        if (!item) break;
        const HangarEntry& e = p.list[i];
        item->setTag(static_cast<int>(i));
        if (auto* name = engine::findWidget<engine::Text>(item, "Label_name"))
            name->setString(e.name);
        // The icon comes from the row at the owned level, so it can change with an upgrade, unlike
        // the name. An item without a row or icon name has its picture hidden.
        auto* icon = engine::findWidget<engine::Picture>(item, "Image_role");
        std::string iconName;
        if (tab == kFighters) {
            if (const RoleRow* r = getRoledata(e.id)) iconName = r->icon;
        } else if (const EquipmentRow* r =
                       tab == kWeapons ? getEquipmentdata(e.id) : getProtectdata(e.id)) {
            iconName = r->icon;
        }
        if (icon) {
            icon->setVisible(!iconName.empty());
            if (!iconName.empty()) icon->loadTexture(p.iconFolder + iconName + ".png");
        }
        p.positions.push_back(e.id);
        bool selected = e.id == p.selected;
        if (selected) p.selectedItem = item;
        setItemLook(item, selected);
        auto* used = engine::findWidget<engine::Picture>(item, "Image_used");
        auto* lock = engine::findWidget<engine::Picture>(item, "Image_lock");
        // One picture serves as two badges: an equipped item shows the "equipped" text, and the
        // unowned case further down overrides it with the lock text. An item that is owned but not
        // equipped shows neither.
        if (used) {
            used->setVisible(e.id == p.equipped);
            if (e.id == p.equipped) used->loadTexture("role/equipmentText1.png");
        }
        bool owned = p.owned.count(e.id) != 0;
        if (lock) lock->setVisible(!owned);
        if (!owned && used) {
            used->loadTexture("role/lockText.png");
            used->setVisible(true);
        }
        // The handler captures choose by value because the TabParts is local to this call. With a
        // null sender the item itself stands in, so its tag is still available.
        item->setTouchHandler(
            [self, choose, item](engine::Widget* sender, engine::TouchPhase phase) {
                if (UIRoleLayer* l = self.get()) (l->*choose)(sender ? sender : item, phase);
            });
    }
}

// Selecting changes the preview and the detail panel, not what is equipped. A tap on the item
// already selected stops after the sound, which avoids rebuilding the preview for nothing.
void UIRoleLayer::chooseItem(int tab, engine::Widget* sender) {
    playSound("sure");
    TabParts p = parts(tab);
    // The tag is checked at both ends before it is used as an index: a widget with a negative tag,
    // or one beyond the filled items, is ignored.
    if (!sender || sender->tag() < 0 || static_cast<size_t>(sender->tag()) >= p.positions.size())
        return;
    const std::string& id = p.positions[static_cast<size_t>(sender->tag())];
    if (id == p.selected) return;
    // The old item must be reset while selectedItem still points to it. On the first choice it may
    // be null, which setItemLook() accepts.
    setItemLook(p.selectedItem, false);
    setItemLook(sender, true);
    p.selectedItem = sender;
    p.selected = id;
    followSelection(tab);
    showDetailData();
}

void UIRoleLayer::ChooseRoleBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    if (eventType == engine::TouchPhase::Ended) chooseItem(kFighters, sender);
}
void UIRoleLayer::ChooseWuqiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    if (eventType == engine::TouchPhase::Ended) chooseItem(kWeapons, sender);
}
void UIRoleLayer::ChooseProtectBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    if (eventType == engine::TouchPhase::Ended) chooseItem(kArmour, sender);
}

// For use after ownership or levels change. A newly owned item moves up by its sort key, so the
// item widgets are refilled in the new order, and selectedItem is set to the widget that now shows
// the selected id.
void UIRoleLayer::refreshList(int tab) {
    buildList(tab);
    fillList(tab);
    showDetailData();
}

// ---- Tabs ----------------------------------------------------------------------------------

void UIRoleLayer::followSelection(int tab) {
    if (tab == kFighters) {
        showCurRole();
    } else if (tab == kWeapons) {
        showCurWuqi();
    } else {
        showCurHujia();
    }
}

// Acts on the ended phase. The old tab and list are switched off before the new ones are switched
// on, so a press on the tab already open leaves it lit and its list visible; the other order would
// switch it off.
void UIRoleLayer::switchTab(int tab, engine::Panel* sender, engine::TouchPhase eventType) {
    if (!pressed(sender, eventType)) return;
    playSound("sure");
    if (curTypeBtn) curTypeBtn->setBackgroundColor(kTabOff);
    if (sender) sender->setBackgroundColor(kTabOn);
    curTypeBtn = sender;
    curTypeId = tab;
    if (curListView) curListView->setVisible(false);
    curListView = parts(tab).view;
    if (curListView) curListView->setVisible(true);
    followSelection(tab);
    showDetailData();
    ShowGiftPackage(tab + 1);  // 2 fighters, 3 weapons, 4 armour
}

// A null sender stands for the tab's own panel, so code can call this without a touch. The two
// handlers below work the same way.
void UIRoleLayer::onJitiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    switchTab(kFighters, sender ? dynamic_cast<engine::Panel*>(sender) : Panel_jiti, eventType);
}
void UIRoleLayer::onWuqiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    switchTab(kWeapons, sender ? dynamic_cast<engine::Panel*>(sender) : Panel_wuqi, eventType);
}
void UIRoleLayer::onHujiaBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    switchTab(kArmour, sender ? dynamic_cast<engine::Panel*>(sender) : Panel_hujia, eventType);
}

// ---- Rows ----------------------------------------------------------------------------------

namespace {

template <typename Row>
using RowLookup = const Row* (DataManager::*)(std::string_view, int) const;

// The row of an item at its owned level from the data manager; `missing` starts the log line
// when the table has none.
template <typename Row>
const Row* rowAtOwnedLevel(RowLookup<Row> lookup, const std::map<std::string, OwnedLevel>& owned,
                           const std::string& id, const char* missing) {
    // Callers must have checked g_dm, which is used here without a test. The level comes from the
    // ownership map, so the row follows an upgrade without further work. A null result has been
    // logged already, and callers need not log it again.
    const int level = DataManager::ownedLevel(owned, id);
    const Row* row = (g_dm->*lookup)(id, level);
    if (!row) engine::log(missing, id, level);
    return row;
}

}  // namespace

const RoleRow* UIRoleLayer::getRoledata(const std::string& id) const {
    if (!g_dm) return nullptr;
    return rowAtOwnedLevel(&DataManager::getRoleData, g_dm->_data.roleOwnedList, id,
                           "[UIRoleLayer:getRoledata]: 没有机体数据");
}

const EquipmentRow* UIRoleLayer::getEquipmentdata(const std::string& id) const {
    if (!g_dm) return nullptr;
    return rowAtOwnedLevel(&DataManager::getWeaponData, g_dm->_data.weaponOwnedList, id,
                           "[UIRoleLayer:getEquipmentdata]: 没有武器数据");
}

const EquipmentRow* UIRoleLayer::getProtectdata(const std::string& id) const {
    if (!g_dm) return nullptr;
    return rowAtOwnedLevel(&DataManager::getProtectData, g_dm->_data.protectOwnedList, id,
                           "[UIRoleLayer:getProtectdata]: 没有护甲数据");
}

// ---- Preview -------------------------------------------------------------------------------

void UIRoleLayer::dropPreview() {
    if (!curRoleArm) return;
    // The names are collected while the armatures still exist. Both the sheet and its texture are
    // dropped for each, so going through many fighters does not pile up their pictures in the
    // caches.
    for (const std::string& name :
         {curRoleArm->armatureName(), curWingArm ? curWingArm->armatureName() : std::string()}) {
        if (name.empty()) continue;
        engine::FrameCache::instance().removeSheet(animationSheet(name, ".plist"));
        engine::TextureStore::instance().remove(animationSheet(name, ".png"));
    }
    // The wing armature is a child of the fighter and leaves with it. Both plain pointers are
    // cleared, since nothing else would tell that their nodes are gone.
    curRoleArm->removeFromParent();
    curRoleArm = nullptr;
    curWingArm = nullptr;
}

// Builds the preview anew: the fighter in Panel_show, its wing armature as a child, and the
// equipped weapon and armour as skins. The skins come from g_data and not from the selection, so
// returning to the fighters tab takes off a weapon that was merely tried on.
void UIRoleLayer::showCurRole() {
    if (!Panel_show) return;
    const RoleRow* row = getRoledata(curRoleId);
    const FighterResource* res = row ? FighterDefine::find(row->resID) : nullptr;
    const FighterResource* wing = row ? FighterDefine::find(row->wingresID) : nullptr;
    dropPreview();
    if (!res) {
        // A missing row was logged by getRoledata(), so only a missing resource is reported here.
        // The old preview is gone by now and the panel stays empty.
        if (row) engine::log("[UIRoleLayer:showCurRole]: 没有机体资源", row->resID);
        return;
    }
    auto& store = engine::SkeletonStore::instance();
    for (const FighterResource* r : {res, wing}) {
        if (!r) continue;
        // dropPreview() has just removed the old pictures from the caches, so each file is taken
        // out of the store and loaded again instead of being reused.
        store.removeFile(r->res);
        store.addFile(r->res);
    }
    auto fighter = engine::Armature::create(res->armature);
    fighter->setPosition(120 + res->showPos.x,
                         Panel_show->contentSize().height / 2 - 50 + res->showPos.y);
    fighter->play("Right");
    fighter->setScale(res->scale);
    Panel_show->addChild(fighter, 1);
    curRoleArm = fighter.get();
    if (wing) {
        auto escort = engine::Armature::create(wing->armature);
        engine::Size s = escort->contentSize();
        // The place is relative to the fighter, as the parent: a 100 by 60 wing armature with a
        // zero showPos lands at (10, 150).
        escort->setPosition(s.width / 2 - 40 + wing->showPos.x, s.height + 90 + wing->showPos.y);
        escort->play("Standby");
        escort->setScale(wing->scale);
        fighter->addChild(escort, 1);
        curWingArm = escort.get();
    } else {
        engine::log("[UIRoleLayer:showCurRole]: 没有僚机资源", row->wingresID);
    }
    if (!curRoleArm->bone("weapon"))
        engine::log("[UIRoleLayer:showCurRole]: 机体动画没有骨骼 weapon", res->armature);
    if (g_data && !g_data->curWeapon.empty())
        putSkin("weapon", getEquipmentdata(g_data->curWeapon));
    if (g_data && !g_data->curProtect.empty()) putSkin("dun", getProtectdata(g_data->curProtect));
}

// Shows a row's picture on a bone by putting it in display slot 0 and making that slot current. If
// the row, bone or frame is missing, the bone keeps what it showed before.
void UIRoleLayer::putSkin(const char* boneName, const EquipmentRow* row) {
    if (!curRoleArm || !row) return;
    engine::Bone* bone = curRoleArm->bone(boneName);
    if (!bone) return;  // the missing "weapon" bone is logged once per preview
    engine::RefPtr<engine::Frame> frame =
        engine::FrameCache::instance().frame(row->equipresID + ".png");
    if (!frame) {
        engine::log("[UIRoleLayer:putSkin]: 没有图片", row->equipresID + ".png");
        return;
    }
    bone->addDisplay(frame, 0);
    bone->changeDisplay(0);
}

// Swaps one skin on the existing preview. A tried-on weapon therefore stays visible while the
// armour tab is open, until showCurRole() rebuilds the fighter. With no preview the row is not
// even looked up.
void UIRoleLayer::showCurWuqi() {
    if (curRoleArm) putSkin("weapon", getEquipmentdata(curWuqiId));
}

void UIRoleLayer::showCurHujia() {
    if (curRoleArm) putSkin("dun", getProtectdata(curProtectId));
}

// ---- Showing -------------------------------------------------------------------------------

void UIRoleLayer::Show(bool isShow, bool, bool) {
    setVisible(isShow);
    setTouchEnabled(isShow);
    popIn(Panel_role);
}

void UIRoleLayer::onEnter() { Base::onEnter(); }

void UIRoleLayer::onExit() { Base::onExit(); }
