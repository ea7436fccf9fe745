// The hangar's detail panel: the selected item's values and price, and the buy, upgrade,
// equip and one-click-maximum actions.
#include <algorithm>
#include <cmath>
#include <string>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Label.h"
#include "scenes/MainScene.h"
#include "ui/UIRoleLayer.h"
#include "util/ShowGiftPackage.h"

namespace {

// Pack ids as ShowGiftPackage takes them: this one is opened by buyOrUpgrade when the gold does
// not cover the price, the next one by the one-click button.
constexpr int kGoldOffer = 6;
constexpr int kOneClickPack = 16;
// showYjmj places the buy-or-upgrade button left or right of this x, depending on whether the
// one-click button shows.
constexpr float kButtonsX = 522;  // the line between the buy-or-upgrade and one-click buttons
constexpr float kEquipX = 333;
// Heights of the value rows, top first. showDetailData fills them without gaps, so a row's height
// depends on how many rows stand above it, not on which value it holds.
constexpr float kRowY[3] = {87, 59, 30};
constexpr engine::Rgb8 kOneClickColour{177, 112, 0};

// A whole number as decimal text; other values as they stand (at most two decimals).
std::string number(double v) {
    // The 1e15 bound keeps the cast within long long. 12.0 gives "12"; 12.5 goes on to the decimal
    // branch.
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    // std::to_string writes six decimals, so 1.256 is rounded to 1.26 and comes out as "1.260000";
    // the zeros are cut next. The text has a decimal point for finite values, so the cut can't
    // reach zeros of the whole part.
    std::string s = std::to_string(std::round(v * 100) / 100);
    s.erase(s.find_last_not_of('0') + 1);
    // A value that rounds to a whole number is left with a bare point: 2.999 becomes "3.000000",
    // then "3.", then "3".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Maps grades 1 to 5 to D, C, B, A, S. Any other value, including the 0 of an empty view, gives
// nullptr, and showDetailData then leaves the picture as it is.
const char* gradePicture(int color) {
    static const char* kGrades[5] = {"role/D.png", "role/C.png", "role/B.png", "role/A.png",
                                     "role/S.png"};
    return color >= 1 && color <= 5 ? kGrades[color - 1] : nullptr;
}

void setText(engine::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// What a fighter's row and a piece's row show alike: grade, rating, values, the price, and
// the next level's values when there is a next row.
template <typename Row>
void showRowValues(HangarItemView& v, const Row& row, const Row* next) {
    // v.owned must be set before this call, because it chooses between the upgrade price and the
    // purchase price.
    v.color = row.Color;
    v.evaluate = row.evaluate;
    v.atk = row.atk;
    v.hp = row.hp;
    v.price = v.owned ? row.levelPrice : row.buyPrice;
    if (next) v.nextAtk = next->atk, v.nextHp = next->hp;
    v.hasNext = next != nullptr;
}

// The owned list of a tab's kind, as writable as the record it is taken from.
template <typename Record>
auto& ownedOf(Record& d, int tab) {
    // A const record yields a const list and a writable record a writable one, so itemView can
    // only read while setOwnedLevel can write. Any tab other than weapons and armour means
    // fighters.
    if (tab == UIRoleLayer::kWeapons) return d.weaponOwnedList;
    if (tab == UIRoleLayer::kArmour) return d.protectOwnedList;
    return d.roleOwnedList;
}

}  // namespace

// ---- What the panel shows ------------------------------------------------------------------

HangarItemView UIRoleLayer::itemView(int tab) const {
    // Works from the record and the tables on each call and changes neither. The early returns
    // leave valid false but keep whatever was filled in by then, so callers can still log the id.
    HangarItemView v;
    if (!g_dm) return v;
    const PlayerRecord& d = g_dm->_data;
    v.id = tab == kWeapons ? curWuqiId : tab == kArmour ? curProtectId : curRoleId;
    const auto& owned = ownedOf(d, tab);
    // find, not operator[], so that looking at an item never adds it to the owned list.
    auto it = owned.find(v.id);
    v.owned = it != owned.end();
    if (tab == kFighters) {
        const RoleRow* row = getRoledata(v.id);
        if (!row) return v;
        v.level = row->level;
        v.maxLevel = g_dm->getRoleMaxLevel(v.id);
        v.name = row->roleName;
        v.aspd = row->ASPD;
        v.wingName = row->wingName;
        v.equipped = v.id == d.curRole;
        // Only an owned item below its maximum gets a next row, so an item still to be bought
        // shows its level-1 values without a comparison.
        const RoleRow* next =
            v.owned && v.level < v.maxLevel ? g_dm->getRoleData(v.id, v.level + 1) : nullptr;
        showRowValues(v, *row, next);
    } else {
        bool weapon = tab == kWeapons;
        const EquipmentRow* row = weapon ? getEquipmentdata(v.id) : getProtectdata(v.id);
        if (!row) return v;
        v.level = row->equipLevel;
        v.maxLevel = row->maxLevel;
        v.name = row->equipName;
        v.description = row->description;
        v.equipped = v.id == (weapon ? d.curWeapon : d.curProtect);
        const EquipmentRow* next = nullptr;
        if (v.owned && v.level < v.maxLevel)
            next = weapon ? g_dm->getWeaponData(v.id, v.level + 1)
                          : g_dm->getProtectData(v.id, v.level + 1);
        showRowValues(v, *row, next);
    }
    // The table has a gap above the owned level. hasNext stays false, so the panel hides the next
    // values and buyOrUpgrade stops before taking gold.
    if (v.owned && v.level < v.maxLevel && !v.hasNext)
        engine::log("[UIRoleLayer:showDetailData]: 没有下一级数据", v.id, v.level + 1);
    // buyOrUpgrade passes the negated price to addGold, so a table price of -50 would otherwise
    // pay the player 50. Clamped, it costs 0.
    v.price = std::max(v.price, 0);
    // Set last, so a valid view is one whose row was found and whose values are all filled in.
    v.valid = true;
    return v;
}

// ---- Set-up and refill ---------------------------------------------------------------------

void UIRoleLayer::initDetailView() {
    // The parent panels of the value labels (Panel_atk, Panel_hp and the like) must have been
    // found before this runs; only their children are looked up here.
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();
    using engine::findWidget;
    Label_atk = findWidget<engine::Text>(Panel_atk, "Label_atk");
    Label_atk_add = findWidget<engine::Text>(Panel_atk, "Label_atk_add");
    Image_14 = findWidget<engine::Picture>(Panel_atk, "Image_14");
    Label_hp = findWidget<engine::Text>(Panel_hp, "Label_hp");
    Label_hp_add = findWidget<engine::Text>(Panel_hp, "Label_hp_add");
    Image_14_0 = findWidget<engine::Picture>(Panel_hp, "Image_14_0");
    Label_speed = findWidget<engine::Text>(Panel_speed, "Label_speed");
    Label_wing = findWidget<engine::Text>(Panel_wing, "Label_wing");
    Label_des = findWidget<engine::Text>(Panel_des, "Label_des");
    Label_fightNum = findWidget<engine::Text>(Panel_fightNum, "Label_fightNum");
    Panel_gold = findWidget<engine::Panel>(root, "Panel_gold");
    Label_gold = findWidget<engine::Text>(Panel_gold, "Label_gold");
    Panel_equipment = findWidget<engine::Panel>(root, "Panel_equipment");
    Panel_upGrade = findWidget<engine::Panel>(root, "Panel_upGrade");
    Image_upGradeText = findWidget<engine::Picture>(Panel_upGrade, "Image_text");
    Image_unLockCondition = findWidget<engine::Picture>(root, "Image_unLockCondition");

    // A first fill of name and level only; showDetailData writes the complete panel.
    if (const RoleRow* row = getRoledata(curRoleId)) {
        setText(Label_name, row->roleName);
        if (AtlasLabel_level) AtlasLabel_level->setString(std::to_string(row->level));
    }
    setShown(Image_unLockCondition, false);
    // The touch handlers hold the layer weakly: they don't keep it alive, and they do nothing once
    // it is gone.
    engine::WeakPtr<UIRoleLayer> self(this);
    if (Panel_equipment) {
        Panel_equipment->setTouchEnabled(true);
        Panel_equipment->setTouchHandler([self](engine::Widget* s, engine::TouchPhase p) {
            if (UIRoleLayer* l = self.get()) l->onEquimentClick(s, p);
        });
        centreCaption(Panel_equipment);
        Panel_equipment->setVisible(false);
        Panel_equipment->setPosition(kEquipX, Panel_equipment->positionY());
    }
    if (Panel_upGrade) {
        Panel_upGrade->setTouchEnabled(true);
        Panel_upGrade->setTouchHandler([self](engine::Widget* s, engine::TouchPhase p) {
            if (UIRoleLayer* l = self.get()) l->onUpGradeClick(s, p);
        });
        centreCaption(Panel_upGrade);
    }
    // Must follow the lookup of Panel_upGrade, whose size and position the new button copies.
    addYjmjButton();
}

void UIRoleLayer::addYjmjButton() {
    // Without either panel Button_yjmj stays null, and showYjmj then also leaves Panel_upGrade
    // where the layout put it.
    if (!Panel_upGrade || !Panel_show) return;
    auto button = engine::Panel::create();
    button->setName("Button_yjmj");
    button->setContentSize(Panel_upGrade->contentSize());
    button->setAnchorPoint({0.5f, 0.5f});
    // Copied once, before showYjmj first moves Panel_upGrade; this button itself is never moved
    // afterwards.
    button->setPosition(Panel_upGrade->position());
    button->setBackgroundColor(kOneClickColour);
    button->setTouchEnabled(true);
    auto sheen = engine::Picture::create(engine::PictureRef::frame("role/btnBevel.png"));
    sheen->setContentSize(button->contentSize());
    sheen->setAnchorPoint({0, 0});
    button->addChild(sheen);
    auto label = engine::Label::create("一键满级", "微软雅黑", 22);
    label->setColor({255, 255, 255});
    label->setPosition(55, 20);
    button->addChild(label);
    engine::WeakPtr<UIRoleLayer> self(this);
    // The handler belongs to the button, so it captures a plain pointer; an owning one would make
    // the button keep itself alive.
    engine::Panel* raw = button.get();
    button->setTouchHandler([self, raw](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Began) {
            raw->runAction(engine::scaleTo(BUTTON_TIME, static_cast<float>(BUTTON_SCALE)));
            return;
        }
        // A cancelled touch must also undo the began phase's scaling, but only an ended one opens
        // the pack. The level is not raised here: that is left to YiJianManji.
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Cancelled) return;
        raw->runAction(engine::scaleTo(BUTTON_TIME, 1));
        UIRoleLayer* l = self.get();
        if (l && phase == engine::TouchPhase::Ended) ShowGiftPackage(kOneClickPack, l->curTypeId);
    });
    Panel_show->addChild(button, 2);
    Button_yjmj = raw;
}

void UIRoleLayer::showYjmj(bool isShow) {
    if (!Button_yjmj) return;
    Button_yjmj->setVisible(isShow);
    if (!Panel_upGrade) return;
    // For a button 110 wide, half is 55: x is 522 - 55 - 10 = 457 beside the one-click button, and
    // 522 + 55 = 577 without it.
    float half = Panel_upGrade->contentSize().width / 2;
    Panel_upGrade->setPosition(isShow ? kButtonsX - half - 10 : kButtonsX + half,
                               Panel_upGrade->positionY());
}

// Refills the whole panel from one fresh view, so it can be called after any change of tab,
// selection or record. An invalid view hides the value rows, the price and the buttons.
void UIRoleLayer::showDetailData() {
    HangarItemView v = itemView(curTypeId);
    setShown(Image_unLockCondition, false);
    setText(Label_name, v.name);
    if (AtlasLabel_level) AtlasLabel_level->setString(v.valid ? std::to_string(v.level) : "");
    if (const char* grade = gradePicture(v.color); grade && Image_type)
        Image_type->loadTexture(grade);
    const bool fighter = curTypeId == kFighters, weapon = curTypeId == kWeapons;
    // The shown rows, top down: attack (fighters, weapons), HP (fighters, armour), speed.
    engine::Panel* rows[3] = {};
    // Collects the rows that apply, then gives them heights by index. A fighter fills 87, 59 and
    // 30; a weapon has attack alone at 87, and armour has HP alone at 87.
    int n = 0;
    if (v.valid && (fighter || weapon)) rows[n++] = Panel_atk;
    if (v.valid && !weapon) rows[n++] = Panel_hp;
    if (v.valid && fighter) rows[n++] = Panel_speed;
    // All three are hidden first, so that rows of the previously shown tab don't remain.
    for (engine::Panel* row : {Panel_atk, Panel_hp, Panel_speed}) setShown(row, false);
    for (int i = 0; i < n; ++i) {
        if (!rows[i]) continue;
        rows[i]->setVisible(true);
        rows[i]->setPosition(rows[i]->positionX(), kRowY[i]);
    }
    setText(Label_atk, number(v.atk));
    setText(Label_hp, number(v.hp));
    setText(Label_speed, v.aspd);
    setShown(Panel_wing, v.valid && fighter);
    setText(Label_wing, v.wingName);
    setShown(Panel_des, v.valid && !fighter);
    setText(Label_des, v.description);
    setText(Label_fightNum, "战斗力:" + std::to_string(v.evaluate));
    // The same split as for the rows: armour never shows an attack gain and a weapon never an HP
    // gain.
    const bool nextAtk = v.hasNext && (fighter || weapon), nextHp = v.hasNext && !weapon;
    setShown(Label_atk_add, nextAtk);
    setShown(Image_14, nextAtk);
    setShown(Label_hp_add, nextHp);
    setShown(Image_14_0, nextHp);
    if (nextAtk) setText(Label_atk_add, number(v.nextAtk));
    if (nextHp) setText(Label_hp_add, number(v.nextHp));

    setText(Label_gold, std::to_string(v.price));
    setShown(Panel_gold, v.valid && v.showsPrice());
    showYjmj(v.valid && v.showsOneClick());
    setShown(Panel_equipment, v.valid && v.showsEquip());
    setShown(Panel_upGrade, v.valid);
    if (Image_upGradeText)
        Image_upGradeText->loadTexture(v.owned ? "role/UpGrade.png" : "role/buyText.png");
    if (Panel_name) Panel_name->requestDoLayout();
    // The label's new text can have a different width, so the layout is requested after the texts
    // are set.
    if (Panel_gold) Panel_gold->requestDoLayout();
}

// ---- Actions -------------------------------------------------------------------------------

void UIRoleLayer::onEquimentClick(engine::Widget* sender, engine::TouchPhase eventType) {
    engine::Widget* button = sender ? sender : Panel_equipment;
    if (!pressed(button, eventType)) return;
    // Hidden at once, in line with showsEquip(), which is false for an equipped item.
    if (button) button->setVisible(false);
    playSound("sure");
    if (!g_dm) return;
    PlayerRecord& d = g_dm->_data;
    HangarItemView v = itemView(curTypeId);
    if (!v.owned) {  // the record's current pieces are always owned ones
        engine::log("[UIRoleLayer:onEquimentClick]: 未拥有, 不能装备", v.id);
        return;
    }
    if (curTypeId == kFighters) {
        // The record changes before the list is refilled, so the refill can see the new equipped
        // piece; saving comes last.
        d.curRole = curRoleId;
        initJitiListView();
    } else if (curTypeId == kWeapons) {
        d.curWeapon = curWuqiId;
        initWuqiListView();
    } else {
        d.curProtect = curProtectId;
        initHujiaListView();
    }
    g_dm->saveData();
}

void UIRoleLayer::onUpGradeClick(engine::Widget* sender, engine::TouchPhase eventType) {
    if (!pressed(sender ? sender : Panel_upGrade, eventType)) return;
    buyOrUpgrade();
}

// operator[] would create a missing entry, so callers come here only with an item they have found
// to be owned.
void UIRoleLayer::setOwnedLevel(int tab, const std::string& id, int level) {
    if (g_data) ownedOf(*g_data, tab)[id].level = level;
}

void UIRoleLayer::buyOrUpgrade() {
    // A snapshot: v.level and v.price keep their old values through the steps below, so v.level +
    // 1 remains the new level even after it is written.
    HangarItemView v = itemView(curTypeId);
    playSound("sure");
    if (!g_dm || !v.valid) {
        engine::log("[UIRoleLayer:onUpGradeClick]: 没有数据", v.id);
        return;
    }
    // Covers both the maximum level and a missing next row, and stands before the gold test so
    // that neither leads to the gold offer.
    if (v.owned && !v.hasNext) {
        engine::log("[UIRoleLayer:onUpGradeClick]: 已经满级", v.id, v.level);
        return;
    }
    // Gold equal to the price is enough: 500 gold buys an item priced 500.
    if (g_dm->_data.gold < v.price) {
        ShowGiftPackage(kGoldOffer);
        return;
    }
    g_dm->addGold(-v.price);
    if (v.owned) {
        setOwnedLevel(curTypeId, v.id, v.level + 1);
        engine::analytics().event("shengji_" + v.id, std::to_string(v.level + 1));
        // The panel is refilled after the level is written, since itemView reads it again.
        showDetailData();
        onInventoryChanged();
        g_dm->saveData();
        return;
    }
    if (curTypeId == kFighters) {
        g_dm->AddRole(v.id, 1);
    } else if (curTypeId == kWeapons) {
        g_dm->addWeapon(v.id, 1);
    } else {
        g_dm->addProtect(v.id, 1);
    }
    // The new item now sorts with the owned ones, for example from order 7 to 7 - 100 = -93, so
    // the list has to be rebuilt and not just refilled.
    refreshList(curTypeId);
    // A piece bought at level 1 can complete a task that asks for it, as an upgrade can.
    onInventoryChanged();
}

void UIRoleLayer::YiJianManji() {
    playSound("sure");
    HangarItemView v = itemView(curTypeId);
    if (!g_dm || !v.valid) {
        engine::log("[UIRoleLayer:YiJianManji]: 没有数据", v.id);
        return;
    }
    // An item that isn't owned skips the level change, but the panel refill, the notification and
    // the save still run.
    if (v.owned) {
        if (v.atMax()) {
            engine::log("[UIRoleLayer:YiJianManji]: 已经满级", v.id, v.level);
            return;
        }
        // The maximum level must have a row before it is stored; otherwise itemView would find no
        // row at the owned level and the item could no longer be shown or upgraded.
        bool hasRow = curTypeId == kFighters  ? g_dm->getRoleData(v.id, v.maxLevel) != nullptr
                      : curTypeId == kWeapons ? g_dm->getWeaponData(v.id, v.maxLevel) != nullptr
                                              : g_dm->getProtectData(v.id, v.maxLevel) != nullptr;
        if (!hasRow) {
            engine::log("[UIRoleLayer:YiJianManji]: 没有满级数据", v.id, v.maxLevel);
            return;
        }
        // Jumps straight to the top, for example from level 3 to 10, without going through the
        // levels between.
        setOwnedLevel(curTypeId, v.id, v.maxLevel);
    }
    showDetailData();
    onInventoryChanged();
    g_dm->saveData();
}
